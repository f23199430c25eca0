// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownMessage.h"

#include "ErrorText.h"
#include "SafeText.h"
#include "VisibleText.h"

namespace kvento {

// The period added to the visible form, and to the cut, rather than to a copy of the
// message: a message may quote a long cell, which the grids hold meanwhile.
std::string MessageForBox(std::string_view message) {
    std::string shown = VisibleText(message);
    shown += ErrorBoxEnding(message);
    return shown;
}

std::string MessageForLine(std::string_view message) { return SafeText(message, ErrorBoxEnding(message)); }

}  // namespace kvento
