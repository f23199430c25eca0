// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 80-bit extended format in which every number of the program is held, and
// access to its fields by bit pattern.

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kvento {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "long double must be the x87 80-bit extended format");
static_assert(sizeof(long double) == 16, "long double is expected to take 16 bytes on x86-64");

// The in-memory layout of an extended value: the 64-bit significand with its
// explicit integer bit, then the sign bit and the 15-bit biased exponent.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[3];
};
static_assert(sizeof(ExtendedBits) == sizeof(long double));

inline constexpr int kExponentBias = 16383;
inline constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

constexpr long double ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return std::bit_cast<long double>(ExtendedBits{significand, signAndExponent, {0, 0, 0}});
}

// The two fields are read apart and exactly: a load that reaches beyond the unit's
// 10-byte store cannot be forwarded from it and waits for it to reach the cache.
inline ExtendedBits BitsOf(long double value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    return ExtendedBits{significand, signAndExponent, {0, 0, 0}};
}

inline bool SignBit(const ExtendedBits& bits) { return (bits.signAndExponent & 0x8000) != 0; }
inline int ExponentField(const ExtendedBits& bits) { return bits.signAndExponent & 0x7FFF; }

}  // namespace kvento
