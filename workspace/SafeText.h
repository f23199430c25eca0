// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message made safe to show and bounded in length: the form in which kvento-solve
// writes its errors and the view of the steps shows the error that ended a solve.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvento {

// A message longer than this, counted in characters of its visible form, is shortened.
inline constexpr std::size_t kMostCharactersShown = 4096;
inline constexpr std::size_t kCharactersShownAtEachEnd = kMostCharactersShown / 2;

// The text in its visible form (VisibleText.h), the error box's rule. Above
// kMostCharactersShown characters of it (code points of the visible form, one for each
// character of the text) only the first and the last kCharactersShownAtEachEnd are kept,
// whole UTF-8 sequences all, joined by " … [N characters left out] … ", N counting the
// characters between them. So a cell of any size gives a message of at most 4096
// characters and the joiner. The error box shows its messages whole.
std::string SafeText(std::string_view text);
// The same for the text followed by the ending, a few ASCII bytes, each a character of
// its own, without joining the two first: a message that quotes a long cell is shown
// cut with no copy of it made whole.
std::string SafeText(std::string_view text, std::string_view asciiEnding);

}  // namespace kvento
