#pragma once

// The look both windows share: the window font and the fixed colours of their controls.

#include <QColor>
#include <QFont>

class QLabel;

namespace kvento {

// A sans-serif with Cyrillic glyphs, 13 pixels high, a little condensed.
QFont WindowFont();
// The same face 12 pixels high for the grids' cells and headers, so that "Сумма" fits
// its column of 40 pixels after the text's indent of 2 and the grid line.
QFont GridFont();

// Where a cell's or a header's text starts: 2 pixels from its left edge.
inline constexpr int kTextIndent = 2;

inline const QColor kNavy{0x00, 0x00, 0x80};
inline const QColor kBlue{0x00, 0x00, 0xFF};
// The inactive border colour of the working grid: a light grey-blue.
inline const QColor kInactiveBorder{0xF4, 0xF7, 0xFC};
// The ground of a cell that the step shown changed, in the view of the steps.
inline const QColor kLightYellow{0xFF, 0xF3, 0xA6};

// A caption label of either window: opaque in the window colour, plain text, sized to
// its text.
void SetUpLabel(QLabel& label, const QString& objectName, const QString& text, int left, int top);

}  // namespace kvento
