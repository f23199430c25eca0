#include "Glyphs.h"

#include <QBitmap>
#include <QColor>
#include <QPixmap>

namespace kvento {
namespace {

const QColor kGround{0x80, 0x80, 0x00};

Glyph LoadGlyph(const QString& resource) {
    QPixmap both(resource);
    both.setMask(both.createMaskFromColor(kGround, Qt::MaskInColor));
    const QSize size(both.width() / 2, both.height());
    Glyph glyph{QIcon(), size};
    glyph.icon.addPixmap(both.copy(QRect(QPoint(0, 0), size)), QIcon::Normal);
    glyph.icon.addPixmap(both.copy(QRect(QPoint(size.width(), 0), size)), QIcon::Disabled);
    return glyph;
}

}  // namespace

Glyph AllGlyph() { return LoadGlyph(QStringLiteral(":/glyphs/BBALL.xpm")); }
Glyph OkGlyph() { return LoadGlyph(QStringLiteral(":/glyphs/BBOK.xpm")); }
Glyph CancelGlyph() { return LoadGlyph(QStringLiteral(":/glyphs/BBCANCEL.xpm")); }

QIcon MainIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/org.example.kvento-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace kvento
