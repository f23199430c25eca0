// SPDX-License-Identifier: GPL-3.0-or-later
#include "Appearance.h"

#include <QLabel>
#include <cmath>

namespace kvento {

QFont WindowFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so the height does not follow the screen's resolution.
    font.setPixelSize(13);
    // A little narrow, so that each caption keeps within the place the window gives it.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QFont GridFont() {
    QFont font = WindowFont();
    font.setPixelSize(12);
    return font;
}

QColor InactiveBorder(const QPalette& palette) {
    // The share of the highlight: #F5F9FC over Qt's own white base and blue highlight.
    constexpr double kTint = 0.05;
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // Rounded, not cut off: a highlight red of 48 over a base of 255 gives 255 - 10.35 = 244.65,
    // hence 245, the F5 above.
    const auto mix = [](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * kTint)); };
    return QColor(mix(base.red(), highlight.red()), mix(base.green(), highlight.green()),
                  mix(base.blue(), highlight.blue()));
}

// The tint is worked out from the active base before that base is overwritten, then set for all
// colour groups. A second call on the same palette would tint it further.
void UseInactiveBorderAsBase(QPalette& palette) { palette.setColor(QPalette::Base, InactiveBorder(palette)); }

namespace {

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Undoes the sRGB encoding, so that the weights below apply to linear light; channels up
        // to 10 take the straight part of the curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

constexpr double kReadableContrast = 4.5;

}  // namespace

double Contrast(const QColor& one, const QColor& other) {
    const double a = RelativeLuminance(one) + 0.05;
    const double b = RelativeLuminance(other) + 0.05;
    // The lighter goes on top, so the order of the arguments does not matter; white and black give
    // 1.05 / 0.05 = 21.
    return a > b ? a / b : b / a;
}

void MakeSelectionReadable(QPalette& palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = palette.color(group, QPalette::Highlight);
        if (Contrast(ground, palette.color(group, QPalette::HighlightedText)) >= kReadableContrast) continue;
        const QColor black(Qt::black), white(Qt::white);
        // The two contrasts multiply to 21, so the better one is at least the root of 21, about
        // 4.58, and always reaches the 4.5 wanted.
        palette.setColor(group, QPalette::HighlightedText, Contrast(ground, black) > Contrast(ground, white) ? black : white);
    }
}

void SetUpLabel(QLabel& label, const QString& objectName, const QString& text, int left, int top) {
    label.setObjectName(objectName);
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    label.setAccessibleName(text);
    label.setAutoFillBackground(true);
    label.move(left, top);
    // Last, because the size comes from the text set above.
    label.adjustSize();
}

}  // namespace kvento
