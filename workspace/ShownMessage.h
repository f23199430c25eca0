// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one rule by which an error's message is shown, in the window and by kvento-solve
// alike: the error box's final period (ErrorText.h), then the visible form
// (VisibleText.h), so that nothing a cell holds can end, garble or drive what shows it.
// A box shows the message whole; a line (kvento-solve's standard error, the view of
// the steps) shows it cut to its two ends above kMostCharactersShown (SafeText.h).

#include <string>
#include <string_view>

namespace kvento {

std::string MessageForBox(std::string_view message);
std::string MessageForLine(std::string_view message);

}  // namespace kvento
