// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a number: a cell text to an extended value.

#include <string_view>

namespace kvento {

// Reads a number with the current decimal separator: optional spaces, a sign, integer
// digits, a fraction after the separator, an exponent after "E" or "e", spaces. Each
// digit is accumulated in extended, and the result scaled by the power of ten that the
// fraction and the exponent give. Fails with EConvertError for any other text and for
// a value beyond the extended range.
long double TextToNumber(std::string_view text);

namespace detail {

// The same reading, byte by byte as the rule states it: the reference that the faster
// ways of TextToNumber are checked against.
long double ReadNumberByScan(std::string_view text);

// Fails with the EConvertError that quotes text, leaving no error flag set.
[[noreturn]] void RejectNumber(std::string_view text);

}  // namespace detail
}  // namespace kvento
