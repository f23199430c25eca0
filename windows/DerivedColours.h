// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colours a widget takes from the desktop's scheme, such as the working grid's ground, set
// on the widget's palette and taken again whenever the scheme changes while the program
// runs.

#include <QPalette>
#include <functional>

class QWidget;

namespace kvento {

// Sets on `widget` the colours `derive` makes from the palette the widget would have of
// itself (its parent's, or the application's for a window), and makes them again from
// the new one whenever that palette changes: when the desktop switches its colour scheme,
// when a palette is set on the parent, when the style changes. Derivations given for one
// widget apply in the order given. A palette set on the widget directly stands until then.
void DeriveColours(QWidget& widget, std::function<void(QPalette&)> derive);

}  // namespace kvento
