// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading and writing 32-bit signed integers: the size field and the row and column
// numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace kvento {

// Reads optional leading spaces, then either a hexadecimal number after "$", "x", "X",
// "0x" or "0X", or an optional sign and decimal digits, and nothing else. Fails with
// EConvertError for any other text and for a value outside 32 bits.
std::int32_t TextToInteger(std::string_view text);

// The decimal digits of the value, after "-" when it is negative.
std::string IntegerToText(std::int32_t value);

}  // namespace kvento
