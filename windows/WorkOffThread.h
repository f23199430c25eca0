// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work that may take long or block (reading a file) run on a thread of its own while
// the window's thread goes on answering the window system: it repaints and answers the
// window manager's pings, but keeps the user's input for after the work, so that
// nothing else starts meanwhile. A progress dialog with the label and a cancel button
// shows once the work has taken 300 ms; a cancel gives up waiting and asks the work to
// stop, and whatever it does after is dropped.

#include <QString>
#include <functional>
#include <stop_token>

class QWidget;

namespace kvento {

// True once the work has ended, false when cancelled; the work's error is thrown here,
// on the window's thread. The work must not touch the window, nor anything that the
// window's thread may change or free meanwhile: what it makes it keeps in what it
// owns, shared with the caller, since a cancelled work may go on for a while.
bool RunOffThread(QWidget& parent, const QString& label, std::function<void(std::stop_token)> work);

}  // namespace kvento
