// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace kvento {

// Settles QT_QPA_PLATFORM around the creation of the application object: the user's choice is
// looked for first, a default goes into the environment only where there is none, and a last call
// removes the variable again.
QString UserPlatformChoice(int argc, char** argv) {
    // Qt reads the command line's choice before the environment's.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    // A variable set to nothing reads like an unset one: both count as no choice.
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

bool PreferX11Platform(int argc, char** argv) {
    if (!UserPlatformChoice(argc, argv).isEmpty()) return false;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return qputenv("QT_QPA_PLATFORM", wayland ? QByteArrayLiteral("xcb;wayland") : QByteArrayLiteral("xcb"));
}

void ForgetPlatformChoice() { qunsetenv("QT_QPA_PLATFORM"); }

}  // namespace kvento
