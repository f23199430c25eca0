// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where an error that escapes a handler is caught and shown.

#include <QString>
#include <functional>
#include <string_view>

namespace kvento {

class MessageBoxes;

// The error's message as the error box shows it: MessageForBox
// (workspace/ShownMessage.h), the rule by which kvento-solve prints its errors too.
QString ShownErrorText(std::string_view message);

// Runs a handler. An error that escapes it ends it at the failing step, with nothing
// rolled back; the error box shows the message, the arithmetic environment is set
// again, and the program goes on. Returns whether the handler ran to its end.
bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler);

}  // namespace kvento
