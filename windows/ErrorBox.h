#pragma once

// The one place where an error that escapes a handler is caught and shown.

#include <QString>
#include <functional>
#include <string_view>

namespace kvento {

class MessageBoxes;

// The error's message as the error box shows it: with the final period of
// ErrorBoxText (workspace/ErrorText.h), then in its visible form (workspace/VisibleText.h),
// by both of which kvento-solve prints its errors too, so that nothing a cell holds can
// end or garble the text.
QString ShownErrorText(std::string_view message);

// Runs a handler. An error that escapes it ends it at the failing step, with nothing
// rolled back; the error box shows the message, the arithmetic environment is set
// again, and the program goes on. Returns whether the handler ran to its end.
bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler);

}  // namespace kvento
