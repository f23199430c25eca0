// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window system the program asks for.

#include <QString>

namespace kvento {

// The platform the user chose, with -platform (or --platform) among the arguments or
// with QT_QPA_PLATFORM; empty where the user chose none.
QString UserPlatformChoice(int argc, char** argv);

// Positions of top-level windows on the screen are an X11 notion: where the user has
// chosen no platform, ask for Qt's xcb platform, which XWayland serves under Wayland,
// and fall back to Wayland only where a Wayland display is named (WAYLAND_DISPLAY), so
// that a machine without any display gets the xcb platform's failure alone. Call before
// the application object is created; returns whether the choice was made here.
bool PreferX11Platform(int argc, char** argv);

// Takes the choice back out of the environment once the application object has read
// it, so that the programs the desktop starts for a link choose for themselves.
void ForgetPlatformChoice();

}  // namespace kvento
