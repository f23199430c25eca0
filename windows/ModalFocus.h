// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11, the keyboard handed back to a modal box, or to the About dialog over the
// disabled main window, when a click gives it to a window the box or dialog blocks.

namespace kvento {

// A press on a window that a modal box blocks makes Qt's X11 platform give that window
// the input focus itself, directly, since the window is the box's transient parent; Qt
// then asks the window manager, through _NET_ACTIVE_WINDOW, to activate the box again.
// kwin takes the focus the program gave, yet drops that request without a word: it still
// counts the box as the window it activated last; mutter, on a loaded machine, now and
// then refuses the About dialog's request in the same way. So the program hands the focus
// back the way it left, setting it on the box or the dialog at once. Call once the application object
// exists; does nothing on other platforms.
void KeepKeyboardWithModalBoxOnX11();

}  // namespace kvento
