// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended values named by their 20 hexadecimal digits: sign and exponent in the
// first four, then the 64-bit significand with its explicit integer bit.

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Extended.h"

namespace kvento::test {

inline long double ExtendedFromHex(std::string_view hex) {
    if (hex.size() != 20) throw std::invalid_argument("expected 20 hexadecimal digits: " + std::string(hex));
    const std::string digits(hex);
    const auto signAndExponent = static_cast<std::uint16_t>(std::stoul(digits.substr(0, 4), nullptr, 16));
    const std::uint64_t significand = std::stoull(digits.substr(4), nullptr, 16);
    return ExtendedFromBits(signAndExponent, significand);
}

inline std::string HexOf(long double value) {
    const ExtendedBits bits = BitsOf(value);
    char text[21];
    std::snprintf(text, sizeof text, "%04X%016llX", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

}  // namespace kvento::test
