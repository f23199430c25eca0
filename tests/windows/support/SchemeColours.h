// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests need of colour schemes: a dark palette of the kind desktops set,
// and the colours a part of a drawn image shows, its ground and its text.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPalette>
#include <QRect>

#include "Appearance.h"

namespace kvento::test {

// Close to KDE's Breeze Dark: light text on dark grounds, a light blue highlight that
// white text can hardly be read on (2.4 : 1).
inline QPalette DarkPalette() {
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, QColor colour) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) palette.setColor(group, role, colour);
    };
    set(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Light, QColor(0x40, 0x45, 0x4b));
    set(QPalette::Midlight, QColor(0x4a, 0x50, 0x57));
    set(QPalette::Mid, QColor(0x2f, 0x33, 0x37));
    set(QPalette::Dark, QColor(0x18, 0x1b, 0x1d));
    set(QPalette::Shadow, QColor(0x0f, 0x10, 0x11));
    set(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    return palette;
}

// A part of an image as drawn: its ground is its most common colour, its text the colour
// farthest from that.
struct Drawn {
    QColor ground;
    QColor text;
    double contrast = 1;
};

inline Drawn Measure(const QImage& image, const QRect& part) {
    QMap<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.ground = QColor::fromRgb(it.key());
        }
    int farthest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor c = QColor::fromRgb(it.key());
        const int d = (c.red() - drawn.ground.red()) * (c.red() - drawn.ground.red()) +
                      (c.green() - drawn.ground.green()) * (c.green() - drawn.ground.green()) +
                      (c.blue() - drawn.ground.blue()) * (c.blue() - drawn.ground.blue());
        if (d > farthest) {
            farthest = d;
            drawn.text = c;
        }
    }
    drawn.contrast = kvento::Contrast(drawn.ground, drawn.text);
    return drawn;
}

inline Drawn Measure(const QImage& image) { return Measure(image, image.rect()); }

}  // namespace kvento::test
