// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorText.h"

namespace kvento {

// Picks the ending from the last byte alone, cast so that 0x80 and above still exceed '.' where
// char is signed.
std::string_view ErrorBoxEnding(std::string_view message) {
    return !message.empty() && static_cast<unsigned char>(message.back()) > '.' ? "." : "";
}

std::string ErrorBoxText(const std::string& message) {
    const std::string_view ending = ErrorBoxEnding(message);
    return ending.empty() ? message : message + std::string(ending);
}

}  // namespace kvento
