#include "Platform.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace kvento {

bool PreferX11Platform(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return false;
    }
    return qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

void ForgetPlatformChoice() { qunsetenv("QT_QPA_PLATFORM"); }

}  // namespace kvento
