// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11, the keyboard handed back to a modal box when a click gives it to a window the
// box blocks.

namespace kvento {

// A press on a window that a modal box blocks makes Qt's X11 platform give that window
// the input focus itself, directly, since the window is the box's transient parent; Qt
// then asks the window manager, through _NET_ACTIVE_WINDOW, to activate the box again.
// kwin takes the focus the program gave, yet drops that request without a word: it still
// counts the box as the window it activated last. So the program hands the focus back
// the way it left, setting it on the box at once. Call once the application object
// exists; does nothing on other platforms.
void KeepKeyboardWithModalBoxOnX11();

}  // namespace kvento
