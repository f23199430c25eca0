// SPDX-License-Identifier: GPL-3.0-or-later
// Writing against an exact model of its steps that uses no floating-point arithmetic:
// the scaling rounds every product and quotient to a 64-bit significand in integer
// arithmetic, and the digits and the layout follow from integers.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DifferentialCount.h"
#include "ExactPowers.h"
#include "Extended.h"
#include "NumberWrite.h"
#include "SeparatorScope.h"

namespace kvento {
namespace {

__extension__ typedef unsigned __int128 Wide;

// A finite non-zero magnitude significand * 2^(exponent - 63), the significand's top bit set.
struct Magnitude {
    std::uint64_t significand;
    int exponent;
};

Magnitude MagnitudeOf(long double value) {
    const ExtendedBits bits = BitsOf(value);
    return {bits.significand, ExponentField(bits) - kExponentBias};
}

// Rounds kept + (guard, sticky) to nearest, ties to even, carrying into the exponent.
Magnitude Round(std::uint64_t kept, bool guard, bool sticky, int exponent) {
    if (guard && (sticky || (kept & 1) != 0)) {
        if (++kept == 0) {
            kept = kIntegerBit;
            ++exponent;
        }
    }
    return {kept, exponent};
}

Magnitude Multiply(Magnitude a, Magnitude b) {
    const Wide product = static_cast<Wide>(a.significand) * b.significand;  // in [2^126, 2^128)
    const int shift = (product >> 127) != 0 ? 64 : 63;
    const auto kept = static_cast<std::uint64_t>(product >> shift);
    const bool guard = ((product >> (shift - 1)) & 1) != 0;
    const bool sticky = (product & ((static_cast<Wide>(1) << (shift - 1)) - 1)) != 0;
    return Round(kept, guard, sticky, a.exponent + b.exponent + (shift - 63));
}

Magnitude Divide(Magnitude a, Magnitude b) {
    const Wide numerator = static_cast<Wide>(a.significand) << 64;
    const Wide quotient = numerator / b.significand;  // in (2^63, 2^65)
    const Wide remainder = numerator % b.significand;
    if ((quotient >> 64) != 0)
        return Round(static_cast<std::uint64_t>(quotient >> 1), (quotient & 1) != 0, remainder != 0,
                     a.exponent - b.exponent);
    const Wide twice = remainder * 2;
    const bool guard = twice >= b.significand;
    const bool sticky = (guard ? twice - b.significand : twice) != 0;
    return Round(static_cast<std::uint64_t>(quotient), guard, sticky, a.exponent - b.exponent - 1);
}

Magnitude Factor(int k) { return MagnitudeOf(test::RoundToExtended(test::BigUnsigned::PowerOfTen(k))); }

// The scaling by 10^p: the units factor, then the thirty-twos, then the five-hundred-twelves.
Magnitude Scale(Magnitude x, int p) {
    static const auto factors = [] {
        std::vector<Magnitude> all(4609);
        for (int k = 0; k < 32; ++k) all[k] = Factor(k);
        for (int k = 32; k <= 480; k += 32) all[k] = Factor(k);
        for (int k = 512; k <= 4608; k += 512) all[k] = Factor(k);
        return all;
    }();
    if (p == 0) return x;
    const int magnitude = p < 0 ? -p : p;
    const int parts[] = {magnitude % 32, magnitude / 32 % 16 * 32, magnitude / 512 * 512};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && parts[i] == 0) continue;
        x = p > 0 ? Multiply(x, factors[parts[i]]) : Divide(x, factors[parts[i]]);
    }
    return x;
}

std::uint64_t RoundHalfEven(Wide value, int drop) {
    if (drop == 0) return static_cast<std::uint64_t>(value);
    const auto kept = static_cast<std::uint64_t>(value >> drop);
    const Wide rest = value & ((static_cast<Wide>(1) << drop) - 1);
    const Wide half = static_cast<Wide>(1) << (drop - 1);
    return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

// The text of a normal value by the steps of writing, from its bits alone.
std::string ModelText(long double value, char separator) {
    const ExtendedBits bits = BitsOf(value);
    const Magnitude magnitude = MagnitudeOf(value);
    const int e = magnitude.exponent;
    int x = (e * 19728 >> 16) + 1;
    const Magnitude s = Scale(magnitude, 18 - x);
    // S is below 2^64: it is an integer times 2^-(63 - exponent).
    std::uint64_t n = RoundHalfEven(s.significand, 63 - s.exponent);
    constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;
    while (n >= kTenTo18) {
        n = n / 10 + ((n % 10 > 5 || (n % 10 == 5 && (n / 10) % 2 == 1)) ? 1 : 0);
        ++x;
    }
    std::string digits = std::to_string(n);
    digits.insert(0, 18 - digits.size(), '0');
    std::string fifteen = digits.substr(0, 15);
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && fifteen[i] == '9') fifteen[i--] = '0';
        if (i < 0) {
            fifteen = "1";
            ++x;
        } else {
            ++fifteen[i];
        }
    }
    while (!fifteen.empty() && fifteen.back() == '0') fifteen.pop_back();
    const auto k = static_cast<int>(fifteen.size());

    std::string text = SignBit(bits) ? "-" : "";
    if (x > 15 || x < -3) {
        text += fifteen[0];
        if (k > 1) text += separator + fifteen.substr(1);
        text += "E" + std::to_string(x - 1);
    } else if (x <= 0) {
        text += std::string("0") + separator + std::string(-x, '0') + fifteen;
    } else {
        text += k >= x ? fifteen.substr(0, x) : fifteen + std::string(x - k, '0');
        if (k > x) text += separator + fifteen.substr(x);
    }
    return text;
}

TEST(WritingModel, AgreesOverTheWholeExponentRange) {
    test::SeparatorScope separator(',');
    std::mt19937_64 random(9);
    int mismatches = 0;
    for (long i = 0, count = test::DifferentialCount(200000); i < count; ++i) {
        const auto exponentField = static_cast<std::uint16_t>(1 + random() % 32766);
        const std::uint16_t sign = random() % 2 == 0 ? 0 : 0x8000;
        const long double value = ExtendedFromBits(sign | exponentField, random() | kIntegerBit);
        const std::string ours = NumberToText(value);
        const std::string model = ModelText(value, ',');
        if (ours != model && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << exponentField << ": " << ours << " where the model gives " << model;
    }
    EXPECT_EQ(mismatches, 0);
}

// Values with few significant bits reach the ties of both roundings far more often.
TEST(WritingModel, AgreesOnShortSignificands) {
    test::SeparatorScope separator('.');
    std::mt19937_64 random(10);
    int mismatches = 0;
    for (long i = 0, count = test::DifferentialCount(100000); i < count; ++i) {
        const auto exponentField = static_cast<std::uint16_t>(kExponentBias - 200 + random() % 400);
        const std::uint64_t significand = kIntegerBit | (random() << 40 >> 1 & ~kIntegerBit & ~((1ULL << 40) - 1));
        const long double value = ExtendedFromBits(exponentField, significand);
        const std::string ours = NumberToText(value);
        const std::string model = ModelText(value, '.');
        if (ours != model && ++mismatches <= 10) ADD_FAILURE() << ours << " where the model gives " << model;
    }
    EXPECT_EQ(mismatches, 0);
}

// A product rounds up to 2^64 only from a significand of all ones, so random values
// never meet it: these significands s make s * 10^k just that, for the factor 10^k
// the scaling applies first (the units factor for k below 32, else after 10^0).
TEST(WritingModel, AgreesWhereAProductRoundsUpToAPowerOfTwo) {
    struct Case {
        int k;
        std::uint64_t significand;
    };
    const Case cases[] = {{2, 0xA3D70A3D70A3D70AULL},   {5, 0xA7C5AC471B478423ULL},   {19, 0xEC1E4A7DB69561A5ULL},
                          {28, 0xFD87B5F28300CA0EULL},  {32, 0xCFB11EAD453994BAULL},  {128, 0xDDD0467C64BCE4A0ULL},
                          {3584, 0x9406AF8F83FD6265ULL}};
    test::SeparatorScope separator(',');
    for (const Case& c : cases) {
        // A binary exponent whose estimate of the decimal one makes the scaling 10^k.
        int e = -16382;
        while (((e * 19728) >> 16) + 1 != 18 - c.k) ++e;
        const long double value = ExtendedFromBits(static_cast<std::uint16_t>(kExponentBias + e), c.significand);
        EXPECT_EQ(NumberToText(value), ModelText(value, ',')) << "10^" << c.k;
    }
}

}  // namespace
}  // namespace kvento
