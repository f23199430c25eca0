// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scaling by a power of ten, shared by reading and writing numbers. The factors are
// three tables of extended constants: 10^0 to 10^31, 10^32 to 10^480 in steps of 32,
// and 10^512 to 10^4608 in steps of 512.
//
// Everything here is inline: an extended value passed to a function goes through
// memory, and reading it there back in pieces waits for the 10-byte store.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Extended.h"

namespace kvento {
namespace detail {

// Each factor is 10^k rounded to the nearest extended value, ties to even, given by
// its bit pattern (exponent field, significand) so that no compiler or library
// conversion stands between the exact power and the constant. They were computed from
// the exact integers 10^k; PowersOfTenTest recomputes every one the same way. Writing
// multiplies by them in integer arithmetic too, from the same patterns.
struct FactorBits {
    std::uint16_t exponentField;
    std::uint64_t significand;
};

inline constexpr std::array<FactorBits, 32> kUnitBits = {{
    {0x3FFF, 0x8000000000000000ULL},  // 10^0
    {0x4002, 0xA000000000000000ULL},  // 10^1
    {0x4005, 0xC800000000000000ULL},  // 10^2
    {0x4008, 0xFA00000000000000ULL},  // 10^3
    {0x400C, 0x9C40000000000000ULL},  // 10^4
    {0x400F, 0xC350000000000000ULL},  // 10^5
    {0x4012, 0xF424000000000000ULL},  // 10^6
    {0x4016, 0x9896800000000000ULL},  // 10^7
    {0x4019, 0xBEBC200000000000ULL},  // 10^8
    {0x401C, 0xEE6B280000000000ULL},  // 10^9
    {0x4020, 0x9502F90000000000ULL},  // 10^10
    {0x4023, 0xBA43B74000000000ULL},  // 10^11
    {0x4026, 0xE8D4A51000000000ULL},  // 10^12
    {0x402A, 0x9184E72A00000000ULL},  // 10^13
    {0x402D, 0xB5E620F480000000ULL},  // 10^14
    {0x4030, 0xE35FA931A0000000ULL},  // 10^15
    {0x4034, 0x8E1BC9BF04000000ULL},  // 10^16
    {0x4037, 0xB1A2BC2EC5000000ULL},  // 10^17
    {0x403A, 0xDE0B6B3A76400000ULL},  // 10^18
    {0x403E, 0x8AC7230489E80000ULL},  // 10^19
    {0x4041, 0xAD78EBC5AC620000ULL},  // 10^20
    {0x4044, 0xD8D726B7177A8000ULL},  // 10^21
    {0x4048, 0x878678326EAC9000ULL},  // 10^22
    {0x404B, 0xA968163F0A57B400ULL},  // 10^23
    {0x404E, 0xD3C21BCECCEDA100ULL},  // 10^24
    {0x4052, 0x84595161401484A0ULL},  // 10^25
    {0x4055, 0xA56FA5B99019A5C8ULL},  // 10^26
    {0x4058, 0xCECB8F27F4200F3AULL},  // 10^27
    {0x405C, 0x813F3978F8940984ULL},  // 10^28
    {0x405F, 0xA18F07D736B90BE5ULL},  // 10^29
    {0x4062, 0xC9F2C9CD04674EDFULL},  // 10^30
    {0x4065, 0xFC6F7C4045812296ULL},  // 10^31
}};

inline constexpr std::array<FactorBits, 16> kThirtyTwoBits = {{
    {0x3FFF, 0x8000000000000000ULL},  // 10^0, never used
    {0x4069, 0x9DC5ADA82B70B59EULL},  // 10^32
    {0x40D3, 0xC2781F49FFCFA6D5ULL},  // 10^64
    {0x413D, 0xEFB3AB16C59B14A3ULL},  // 10^96
    {0x41A8, 0x93BA47C980E98CE0ULL},  // 10^128
    {0x4212, 0xB616A12B7FE617AAULL},  // 10^160
    {0x427C, 0xE070F78D3927556BULL},  // 10^192
    {0x42E7, 0x8A5296FFE33CC930ULL},  // 10^224
    {0x4351, 0xAA7EEBFB9DF9DE8EULL},  // 10^256
    {0x43BB, 0xD226FC195C6A2F8CULL},  // 10^288
    {0x4426, 0x81842F29F2CCE376ULL},  // 10^320
    {0x4490, 0x9FA42700DB900AD2ULL},  // 10^352
    {0x44FA, 0xC4C5E310AEF8AA17ULL},  // 10^384
    {0x4564, 0xF28A9C07E9B09C59ULL},  // 10^416
    {0x45CF, 0x957A4AE1EBF7F3D4ULL},  // 10^448
    {0x4639, 0xB83ED8DC0795A262ULL},  // 10^480
}};

inline constexpr std::array<FactorBits, 10> kFiveTwelveBits = {{
    {0x3FFF, 0x8000000000000000ULL},  // 10^0, never used
    {0x46A3, 0xE319A0AEA60E91C7ULL},  // 10^512
    {0x4D48, 0xC976758681750C17ULL},  // 10^1024
    {0x53ED, 0xB2B8353B3993A7E4ULL},  // 10^1536
    {0x5A92, 0x9E8B3B5DC53D5DE5ULL},  // 10^2048
    {0x6137, 0x8CA554C020A1F0A6ULL},  // 10^2560
    {0x67DB, 0xF9895D25D88B5A8BULL},  // 10^3072
    {0x6E80, 0xDD5DC8A2BF27F3F8ULL},  // 10^3584
    {0x7525, 0xC46052028A20979BULL},  // 10^4096
    {0x7BCA, 0xAE3511626ED559F0ULL},  // 10^4608
}};

template <std::size_t N>
constexpr std::array<long double, N> ExtendedFactors(const std::array<FactorBits, N>& bits) {
    std::array<long double, N> factors{};
    for (std::size_t i = 0; i < N; ++i) factors[i] = ExtendedFromBits(bits[i].exponentField, bits[i].significand);
    return factors;
}

inline constexpr std::array<long double, 32> kUnits = ExtendedFactors(kUnitBits);
inline constexpr std::array<long double, 16> kThirtyTwos = ExtendedFactors(kThirtyTwoBits);
inline constexpr std::array<long double, 10> kFiveTwelves = ExtendedFactors(kFiveTwelveBits);

}  // namespace detail

// The table factor that stands for 10^k, for k in 0..31, 32..480 in steps of 32,
// or 512..4608 in steps of 512.
inline long double PowerOfTenFactor(int k) {
    if (k < 32) return detail::kUnits[k];
    if (k < 512) return detail::kThirtyTwos[k / 32];
    return detail::kFiveTwelves[k / 512];
}

// x multiplied (p > 0) or divided (p < 0) by 10^|p|, one table factor at a time:
// the units factor first, then the thirty-twos, then the five-hundred-twelves, each
// step rounded to extended. 10^5120 and above give infinity, 10^-5120 and below zero.
inline long double ScaleByPowerOfTen(long double x, int p) {
    if (p == 0) return x;
    if (p >= 5120) return std::numeric_limits<long double>::infinity();
    if (p <= -5120) return 0.0L;

    const int magnitude = p < 0 ? -p : p;
    const int a = magnitude % 32;
    const int b = magnitude / 32 % 16;
    const int c = magnitude / 512;
    // The factor 10^0 is exactly 1 and changes nothing, so it is left out.
    if (p > 0) {
        if (a != 0) x *= detail::kUnits[a];
        if (b != 0) x *= detail::kThirtyTwos[b];
        if (c != 0) x *= detail::kFiveTwelves[c];
    } else {
        if (a != 0) x /= detail::kUnits[a];
        if (b != 0) x /= detail::kThirtyTwos[b];
        if (c != 0) x /= detail::kFiveTwelves[c];
    }
    return x;
}

}  // namespace kvento
