#pragma once

// The window system the program asks for.

namespace kvento {

// Positions of top-level windows on the screen are an X11 notion: where the user has
// chosen no platform (neither -platform nor QT_QPA_PLATFORM), ask for Qt's xcb
// platform, which XWayland serves under Wayland, and fall back to Wayland where there
// is no X server. Call before the application object is created; returns whether the
// choice was made here.
bool PreferX11Platform(int argc, char** argv);

// Takes the choice back out of the environment once the application object has read
// it, so that the programs the desktop starts for a link choose for themselves.
void ForgetPlatformChoice();

}  // namespace kvento
