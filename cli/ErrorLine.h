// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What kvento-solve writes to standard error: each message on a line of its own, made
// safe for a terminal and bounded in length (SafeText, workspace/SafeText.h).

#include <ostream>
#include <string_view>

namespace kvento::cli {

// Writes an error of a solve, or of memory, on a line as a line shows a message
// (workspace/ShownMessage.h): with the error box's period, safe and bounded.
void WriteMessage(std::ostream& errors, std::string_view message);

// Writes a failure of kvento-solve's own as its safe text on a line after "kvento-solve: ".
void WriteRefusal(std::ostream& errors, std::string_view message);

}  // namespace kvento::cli
