// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The style of the program's controls: the desktop's, with the button that has the
// keyboard focus drawn apart from the default button.

namespace kvento {

// Qt's Fusion style outlines the focused and the default button alike, so a user cannot
// see that Enter on "Выход" exits rather than solves: the focused button gets a dotted
// frame inside its edge as well. Call once the application object exists.
void UseProgramStyle();

}  // namespace kvento
