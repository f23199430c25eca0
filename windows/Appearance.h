// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look both windows share: the window font and the colours of their controls, taken
// from the palette of the desktop's colour scheme where the system's colours are meant.

#include <QColor>
#include <QFont>
#include <QPalette>

class QLabel;

namespace kvento {

// A sans-serif with Cyrillic glyphs, 13 pixels high, a little condensed.
QFont WindowFont();
// The same face 12 pixels high for the grids' cells and headers, so that "Сумма" fits
// its column of 40 pixels after the text's indent of 2 and the grid line.
QFont GridFont();

// Where a cell's or a header's text starts: 2 pixels from its left edge.
inline constexpr int kTextIndent = 2;

// The gauge's colour, fixed whatever the scheme.
inline const QColor kNavy{0x00, 0x00, 0x80};
// The ground of a cell that the step shown changed, in the view of the steps, and the
// text on it: both fixed, so that the mark reads the same in light and dark schemes.
inline const QColor kLightYellow{0xFF, 0xF3, 0xA6};
inline const QColor kTextOnMark{0x00, 0x00, 0x00};

// The inactive border colour, the working grid's ground: the palette's base tinted a
// little towards its highlight, a light grey-blue in a light scheme and a dark one in a
// dark scheme, under the palette's text either way.
QColor InactiveBorder(const QPalette& palette);
// The inactive border set as the palette's base, the ground of the working grid's cells.
void UseInactiveBorderAsBase(QPalette& palette);

// The contrast of two colours as WCAG reckons it, from 1 to 21.
double Contrast(const QColor& one, const QColor& other);

// Where the scheme's selected text would be hard to read on its highlight (less than
// 4.5 : 1), it is drawn in black or white instead, whichever reads better; for both the
// active and the inactive colours.
void MakeSelectionReadable(QPalette& palette);

// A caption label of either window: opaque in the window colour, plain text, sized to
// its text.
void SetUpLabel(QLabel& label, const QString& objectName, const QString& text, int left, int top);

}  // namespace kvento
