// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's messages while the application object starts the window system. Where no
// platform can be started (no display, or one that cannot be reached), Qt warns several
// times and then aborts with a fatal message; the program says so in one line on
// standard error instead and ends with exit code 1. The warnings of a start that works
// are printed once it has worked, as Qt would have printed them.

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace kvento {

// The line for standard error when no window can be opened. userPlatform is the
// platform the user chose (QT_QPA_PLATFORM or -platform), empty when the program chose;
// display and waylandDisplay are the values of DISPLAY and WAYLAND_DISPLAY, absent
// when unset.
std::string NoWindowLine(const QString& userPlatform, const char* display, const char* waylandDisplay);

class StartUpMessages {
public:
    // Installs the message handler; call before the application object is created.
    explicit StartUpMessages(QString userPlatform);
    // Puts the previous handler back and prints the warnings held back.
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    struct Held {
        QtMsgType type;
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString message;
    };

    QString userPlatform_;
    std::vector<Held> held_;
    QtMessageHandler previous_;
};

}  // namespace kvento
