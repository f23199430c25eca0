#pragma once

// The one place where an error that escapes a handler is caught and shown.

#include <QString>
#include <functional>
#include <string_view>

namespace kvento {

class MessageBoxes;

// The error's message as the error box shows it: with the final period of
// ErrorBoxText (workspace/ErrorText.h), by which kvento-solve prints its errors too;
// then read as UTF-8, a byte that forms no character shown as U+FFFD, and every
// control character given a visible form (VisibleText), so that nothing a cell holds
// can end or garble the text.
QString ShownErrorText(std::string_view message);

// The text with each control character replaced by a visible one: U+0000..U+001F by
// their pictures U+2400..U+241F, DEL by U+2421, and U+0080..U+009F, which have no
// pictures, by U+FFFD. Nothing else changes, and nothing is left out.
QString VisibleText(QString text);

// Runs a handler. An error that escapes it ends it at the failing step, with nothing
// rolled back; the error box shows the message, the arithmetic environment is set
// again, and the program goes on. Returns whether the handler ran to its end.
bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler);

}  // namespace kvento
