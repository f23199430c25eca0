// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The glyphs of the bitmap buttons: each image holds the enabled glyph and, beside it,
// the grey one for the disabled button, on an olive ground drawn transparent; each at 18
// pixels and, for dense screens, at twice that.

#include <QIcon>
#include <QSize>

namespace kvento {

struct Glyph {
    QIcon icon;
    QSize size;
};

Glyph AllGlyph();     // a green double tick
Glyph OkGlyph();      // a green tick
Glyph CancelGlyph();  // a red cross

// The program's Latin name in tall black capitals, from 16 to 256 pixels.
QIcon MainIcon();

}  // namespace kvento
