#pragma once

// On X11, the keyboard given back to a modal box after a click on a window it blocks.

namespace kvento {

// Qt's X11 platform answers the focus that the window manager gives a window blocked by a
// modal box with an activation request for the box, at once, while the window manager is
// still handling the click; kwin refuses a request that comes so soon. This asks again
// once the focus event has been handled. Call once the application object exists; does
// nothing on other platforms.
void RelayFocusToModalBoxOnX11();

}  // namespace kvento
