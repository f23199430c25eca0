// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the error box shows an error's message.

#include <string>
#include <string_view>

namespace kvento {

// The message with a period appended when its last byte, taken unsigned, comes after
// "." in the code table: after a letter, a digit, ":" or "?", not after ".", "!", ")",
// a quote or a space. A Cyrillic letter's last byte counts as greater too.
std::string ErrorBoxText(const std::string& message);
// What that rule appends: "." or nothing. For showing a message without copying it
// whole to append the period.
std::string_view ErrorBoxEnding(std::string_view message);

}  // namespace kvento
