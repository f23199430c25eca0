// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces of a long message as the cut of SafeText.h writes it, for the tests that
// spell out a cut message.

#include <cstddef>
#include <string>

namespace kvento::test {

inline std::string Repeated(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

inline std::string Joiner(std::size_t leftOut) {
    return " … [" + std::to_string(leftOut) + " characters left out] … ";
}

}  // namespace kvento::test
