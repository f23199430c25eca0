#pragma once

// The window system the program asks for.

namespace kvento {

// Positions of top-level windows on the screen are an X11 notion: where the user has
// chosen no platform (neither -platform nor QT_QPA_PLATFORM), ask for Qt's xcb
// platform, which XWayland serves under Wayland, and fall back to Wayland where there
// is no X server. Call before the application object is created.
void PreferX11Platform(int argc, char** argv);

}  // namespace kvento
