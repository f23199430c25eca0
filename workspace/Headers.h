// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The header texts that the set-up writes and the solver looks for.

#include <cstdint>
#include <string>
#include <string_view>

#include "IntegerText.h"

namespace kvento {

inline constexpr std::string_view kSumHeader = "Сумма";          // over the right-hand sides
inline constexpr std::string_view kValuesHeader = "Значения";    // before the values of the unknowns
inline constexpr std::string_view kUnknownPrefix = "X";          // "X1", "X2", ...

// "X" followed by the number of the unknown in decimal. Appended rather than joined with
// operator+, whose inlined insert g++ 12 at -O2 takes for an overlapping copy (-Wrestrict).
inline std::string UnknownHeader(std::int32_t unknown) {
    std::string header(kUnknownPrefix);
    header += IntegerToText(unknown);
    return header;
}

}  // namespace kvento
