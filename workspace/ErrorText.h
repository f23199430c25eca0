#pragma once

// How the error box shows an error's message.

#include <string>

namespace kvento {

// The message with a period appended when its last byte, taken unsigned, comes after
// "." in the code table: after a letter, a digit, ":" or "?", not after ".", "!", ")",
// a quote or a space. A Cyrillic letter's last byte counts as greater too.
// The period is added in the message's own room where it has any (FailureMessage.h).
std::string ErrorBoxText(std::string message);

}  // namespace kvento
