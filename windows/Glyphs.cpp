// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include <QBitmap>
#include <QColor>
#include <QPixmap>
#include <utility>

namespace kvento {
namespace {

const QColor kGround{0x80, 0x80, 0x00};

// The enabled and the disabled halves of an image, its ground drawn transparent, into
// the icon: at the glyph's size, or at twice it for dense screens.
void AddHalves(QIcon& icon, const QString& resource, qreal pixelRatio) {
    QPixmap both(resource);
    both.setMask(both.createMaskFromColor(kGround, Qt::MaskInColor));
    const QSize size(both.width() / 2, both.height());
    for (const auto& [mode, left] : {std::pair{QIcon::Normal, 0}, std::pair{QIcon::Disabled, size.width()}}) {
        QPixmap half = both.copy(QRect(QPoint(left, 0), size));
        half.setDevicePixelRatio(pixelRatio);
        icon.addPixmap(half, mode);
    }
}

// NAME.xpm at 18 pixels and NAME@2x.xpm, the same design drawn at 36, which Qt takes at
// scale factors above 1 instead of stretching the small one.
Glyph LoadGlyph(const QString& name) {
    Glyph glyph{QIcon(), QPixmap(QStringLiteral(":/glyphs/%1.xpm").arg(name)).size()};
    glyph.size.setWidth(glyph.size.width() / 2);
    AddHalves(glyph.icon, QStringLiteral(":/glyphs/%1.xpm").arg(name), 1);
    AddHalves(glyph.icon, QStringLiteral(":/glyphs/%1@2x.xpm").arg(name), 2);
    return glyph;
}

}  // namespace

Glyph AllGlyph() { return LoadGlyph(QStringLiteral("BBALL")); }
Glyph OkGlyph() { return LoadGlyph(QStringLiteral("BBOK")); }
Glyph CancelGlyph() { return LoadGlyph(QStringLiteral("BBCANCEL")); }

QIcon MainIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/org.example.kvento-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace kvento
