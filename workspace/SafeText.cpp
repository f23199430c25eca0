// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeText.h"

#include "VisibleText.h"

namespace kvento {
namespace {

// The byte at which the character numbered `index` (from 0) begins, or the text's size.
std::size_t CharacterStart(std::string_view text, std::size_t index) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < index && position < text.size(); ++i)
        position += CharacterSize(text.substr(position));
    return position;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); position += CharacterSize(text.substr(position)))
        ++count;
    return count;
}

}  // namespace

std::string SafeText(std::string_view text) { return SafeText(text, {}); }

std::string SafeText(std::string_view text, std::string_view asciiEnding) {
    // The ending lies within the last characters kept, so only the text is ever cut.
    if (asciiEnding.size() > kCharactersShownAtEachEnd) return SafeText(std::string(text) + std::string(asciiEnding));
    const std::size_t count = CharacterCount(text) + asciiEnding.size();
    // An ASCII byte starts a character of its own and ends any sequence before it, so
    // the visible form of the two is the two visible forms one after the other.
    if (count <= kMostCharactersShown) return VisibleText(text) + VisibleText(asciiEnding);
    // The visible form of a piece cut at character boundaries is that piece of the
    // visible form, so only the two ends are made visible.
    const std::size_t headEnd = CharacterStart(text, kCharactersShownAtEachEnd);
    const std::size_t tailStart = CharacterStart(text, count - kCharactersShownAtEachEnd);
    return VisibleText(text.substr(0, headEnd)) + " … [" + std::to_string(count - kMostCharactersShown) +
           " characters left out] … " + VisibleText(text.substr(tailStart)) + VisibleText(asciiEnding);
}

}  // namespace kvento
