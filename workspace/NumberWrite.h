// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a number: an extended value to its text in the general format with 15
// significant digits.

#include <cstddef>
#include <string>

namespace kvento {

// Room for the longest text a number can have, "-1,23456789012345E-4932" and the like,
// and for the whole words in which it is written, which may reach past its end.
inline constexpr std::size_t kNumberTextCapacity = 40;

// Writes the text of a value into buffer with the current decimal separator and gives
// its length. Never fails: zeros and denormals give "0", infinities "INF" or "-INF",
// NaNs "NAN".
std::size_t WriteNumberText(long double value, char (&buffer)[kNumberTextCapacity]);

std::string NumberToText(long double value);

}  // namespace kvento
