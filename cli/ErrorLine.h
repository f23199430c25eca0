#pragma once

// What kvento-solve writes to standard error: each message on a line of its own, made
// safe for a terminal and bounded in length.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace kvento::cli {

// A message longer than this, counted in characters of its visible form, is shortened.
inline constexpr std::size_t kMostCharactersShown = 4096;
inline constexpr std::size_t kCharactersShownAtEachEnd = kMostCharactersShown / 2;

// The text in its visible form (workspace/VisibleText.h), the error box's rule. Above
// kMostCharactersShown characters of it (code points of the visible form, one for each
// character of the text) only the first and the last kCharactersShownAtEachEnd are kept,
// whole UTF-8 sequences all, joined by " … [N characters left out] … ", N counting the
// characters between them. So a cell of any size gives a message of at most 4096
// characters and the joiner; the window shows its messages whole.
std::string SafeText(std::string_view text);

// Writes an error of a solve, or of memory, as its safe text on a line.
void WriteMessage(std::ostream& errors, std::string_view message);

// Writes a failure of kvento-solve's own as its safe text on a line after "kvento-solve: ".
void WriteRefusal(std::ostream& errors, std::string_view message);

}  // namespace kvento::cli
