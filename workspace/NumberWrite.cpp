// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberWrite.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DecimalSeparator.h"
#include "FloatEnvironment.h"
#include "Extended.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

// The scaled value as an integer: 0.D1D2...D18 times 10^exponent, D1 possibly 0.
struct ScaledInteger {
    std::uint64_t digits;
    int exponent;
};

// The estimate of the power of ten of a value with this binary exponent: log10(2) is
// about 19728 / 65536, and the shift floors towards minus infinity.
int DecimalExponentEstimate(int binaryExponent) { return ((binaryExponent * 19728) >> 16) + 1; }

// The non-negative value s rounded to an integer, to nearest, ties to even, by the
// x87 unit's own conversion under the environment's rounding to nearest. Values of
// 2^64 and above, and NaNs (only bit patterns that no arithmetic produces get there),
// saturate.
std::uint64_t RoundToInteger(long double s) {
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (!(s < 2 * kTwoTo63)) return UINT64_MAX;
    // The conversion is signed; from 2^63 on, s is an integer already (its last place
    // is 1), so taking 2^63 away is exact.
    const bool high = s >= kTwoTo63;
    const long double reduced = high ? s - kTwoTo63 : s;
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(reduced) : "st");
    return static_cast<std::uint64_t>(n) + (high ? std::uint64_t{1} << 63 : 0);
}

// The scaling on the x87 unit, for every finite value whose exponent field is not 0.
ScaledInteger ScaleOnTheUnit(long double value, int exponentField) {
    const int exponent = DecimalExponentEstimate(exponentField - kExponentBias);
    return {RoundToInteger(ScaleByPowerOfTen(std::fabs(value), 18 - exponent)), exponent};
}

// A positive value as significand * 2^(exponent - 63), the significand's top bit set.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary BinaryOf(const detail::FactorBits& factor) {
    return {factor.significand, factor.exponentField - kExponentBias};
}

// Whether the bits dropped below a kept integer round it up, to nearest, ties to even:
// `dropped` holds them from its top bit down.
std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t dropped) {
    return dropped > (std::uint64_t{1} << 63) - (kept & 1) ? 1 : 0;
}

// The product rounded to a 64-bit significand, to nearest, ties to even: what the x87
// unit's multiplication gives for values far from the ends of the exponent range.
Binary Multiply(Binary a, Binary b) {
    const Wide product = static_cast<Wide>(a.significand) * b.significand;  // in [2^126, 2^128)
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    // Below 2^127 the product moves up one place, to keep 64 bits.
    const int shift = static_cast<int>(~high >> 63);
    const std::uint64_t kept = high << shift | ((low >> 63) & shift);
    const std::uint64_t rounded = kept + RoundsUp(kept, low << shift);
    // Only a significand of all ones rounds up past 2^64, to 2^64 exactly.
    const bool carried = rounded < kept;
    return {carried ? std::uint64_t{1} << 63 : rounded, a.exponent + b.exponent + 1 - shift + (carried ? 1 : 0)};
}

// The scaling in integer arithmetic, for the normal values whose estimated power of ten
// is at most 18 (all below about 1.2E18), so that every step multiplies: the same
// roundings as on the unit, one for each factor. A units factor of 10^0 is exactly 1
// and changes nothing, so it is applied all the same.
ScaledInteger ScaleInIntegers(std::uint64_t significand, int binaryExponent, int decimalExponent) {
    const int power = 18 - decimalExponent;
    Binary scaled{significand, binaryExponent};
    scaled = Multiply(scaled, BinaryOf(detail::kUnitBits[power % 32]));
    if (const int b = power / 32 % 16; b != 0) scaled = Multiply(scaled, BinaryOf(detail::kThirtyTwoBits[b]));
    if (const int c = power / 512; c != 0) scaled = Multiply(scaled, BinaryOf(detail::kFiveTwelveBits[c]));
    // The scaled value lies below 2^64: an integer and a fraction of 63 - exponent bits,
    // from none to a few.
    const int fractionBits = 63 - scaled.exponent;
    const std::uint64_t whole = scaled.significand >> fractionBits;
    const std::uint64_t fraction = scaled.significand << (63 - fractionBits) << 1;
    return {whole + RoundsUp(whole, fraction), decimalExponent};
}

std::uint64_t DivideByTenRoundingToEven(std::uint64_t n) {
    std::uint64_t quotient = n / 10;
    const std::uint64_t remainder = n % 10;
    if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

// The 15 significant digits of a scaled value, D1..D8 and D9..D15, and its power of ten.
struct FifteenDigits {
    std::uint64_t first;  // below 10^8
    std::uint64_t last;   // below 10^7
    int exponent;
};

FifteenDigits RoundToFifteenDigits(ScaledInteger scaled) {
    // The estimate of the exponent is at most one too small for a normal value, so one
    // division by ten brings the 18 digits below 10^18; the loop is for the patterns
    // that no arithmetic produces.
    std::uint64_t n = scaled.digits;
    int exponent = scaled.exponent;
    const bool tooLong = n >= kTenTo18;
    n = tooLong ? DivideByTenRoundingToEven(n) : n;
    exponent += tooLong ? 1 : 0;
    while (n >= kTenTo18) n = DivideByTenRoundingToEven(n), ++exponent;

    // The 15-digit rounding is half up on the 18 digits D1..D18; a carry past D1 gives
    // 10^15, written as 10^14 with the exponent one higher. Both halves of the digits
    // are divided off the 18 at once.
    const bool carried = n + 500 >= kTenTo18;
    const std::uint64_t halfUp = carried ? kTenTo18 / 10 + 500 : n + 500;
    const std::uint64_t first = halfUp / 10'000'000'000;
    return {first, halfUp / 1000 - first * 10'000'000, exponent + (carried ? 1 : 0)};
}

// The digit values (0 to 9) of values below 100 in the 16-bit parts of a word, one a
// byte, the tens first. Each step divides every part at once by a multiplication, and
// puts the remainder beside the quotient: q + r * 2^k is v * 2^k - q * (d * 2^k - 1).
std::uint64_t PairDigitBytes(std::uint64_t pairs) {
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;
    return (pairs << 8) - tens * (10 * 256 - 1);
}

// The digit values of values below 10^4 in the 32-bit parts of a word.
std::uint64_t QuadDigitBytes(std::uint64_t quads) {
    const std::uint64_t hundreds = (quads * 5243 >> 19) & 0x0000007F0000007FULL;
    return PairDigitBytes((quads << 16) - hundreds * (100 * 65536 - 1));
}

// The digit values of a value below 10^8, one a byte, the first in the lowest.
std::uint64_t EightDigitBytes(std::uint64_t value) {
    const std::uint64_t high = value / 10000;
    return QuadDigitBytes((value << 32) - high * (10000 * (std::uint64_t{1} << 32) - 1));
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

void Store(char* out, std::uint64_t bytes) { std::memcpy(out, &bytes, sizeof bytes); }

std::size_t Copy(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

// "E", a minus sign if negative, and the decimal digits of an exponent of 5 to 4933 in
// magnitude, as bytes of a word, the first in the lowest; `length` is their number.
std::uint64_t ExponentText(int exponent, int& length) {
    const bool negative = exponent < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -exponent : exponent);
    const std::uint64_t digits = QuadDigitBytes(magnitude);
    const int leadingZeros = __builtin_ctzll(digits) / 8;
    const int sign = negative ? 1 : 0;
    length = 5 + sign - leadingZeros;
    return 'E' | (negative ? std::uint64_t{'-'} << 8 : 0) | ((digits + kAsciiZeros) >> (8 * leadingZeros)) << (8 * (1 + sign));
}

}  // namespace

std::size_t WriteNumberText(long double value, char (&buffer)[kNumberTextCapacity]) {
    const ExtendedBits bits = BitsOf(value);
    const int exponentField = ExponentField(bits);
    const bool negative = SignBit(bits);

    if (exponentField == 0) return Copy(buffer, "0");
    if (exponentField == kExponentAllOnes) {
        const bool nan = (bits.significand & kIntegerBit) != 0 && (bits.significand & ~kIntegerBit) != 0;
        if (nan) return Copy(buffer, "NAN");
        return Copy(buffer, negative ? "-INF" : "INF");
    }

    const int binaryExponent = exponentField - kExponentBias;
    const int estimate = DecimalExponentEstimate(binaryExponent);
    const bool normal = (bits.significand & kIntegerBit) != 0;
    ScaledInteger scaled;
    if (normal && estimate <= 18) {
        scaled = ScaleInIntegers(bits.significand, binaryExponent, estimate);
    } else {
        scaled = ScaleOnTheUnit(value, exponentField);
        // Only the patterns that no arithmetic produces (an exponent without the
        // integer bit) make the scaling an invalid operation; its flag must not reach
        // the next step.
        if (!normal) ClearErrorFlags();
    }
    const FifteenDigits form = RoundToFifteenDigits(scaled);

    // D1..D8 and D9..D15 with a 0 after them, one digit value a byte.
    const std::uint64_t high = EightDigitBytes(form.first);
    const std::uint64_t low = EightDigitBytes(form.last * 10);
    // Only bit patterns that no arithmetic produces have no significant digit.
    if ((high | low) == 0) return Copy(buffer, "0");
    // The number of digits up to the last that is not 0; the top byte of low is the 0
    // after D15.
    const int k = low != 0 ? 16 - __builtin_clzll(low) / 8 : 8 - __builtin_clzll(high) / 8;
    const std::uint64_t first = high + kAsciiZeros;
    const std::uint64_t second = low + kAsciiZeros;
    const int x = form.exponent;

    const char separator = DecimalSeparator();
    char* out = buffer;
    *out = '-';
    out += negative ? 1 : 0;

    // Each form is written in whole words, from D1 or from a later digit, and cut to
    // its length; the words may reach past it into the buffer's room.
    if (x > 15 || x < -3) {
        // D1, the separator, D2..Dk, then the exponent where Dk ends, or right after D1.
        Store(out, first);
        out[1] = separator;
        Store(out + 2, first >> 8 | second << 56);
        Store(out + 10, second >> 8);
        const int at = k > 1 ? k + 1 : 1;
        int length;
        Store(out + at, ExponentText(x - 1, length));
        out += at + length;
    } else if (x <= 0) {
        // "0", the separator, -x zeros, D1..Dk.
        Store(out, kAsciiZeros);
        out[1] = separator;
        Store(out + 2 - x, first);
        Store(out + 10 - x, second);
        out += 2 - x + k;
    } else {
        // D1..Dx (zeros past Dk), the separator, D(x+1)..Dk.
        Store(out, first);
        Store(out + 8, second);
        const Wide rest = (static_cast<Wide>(second) << 64 | first) >> (8 * x);
        out[x] = separator;
        Store(out + x + 1, static_cast<std::uint64_t>(rest));
        Store(out + x + 9, static_cast<std::uint64_t>(rest >> 64));
        out += k > x ? k + 1 : x;
    }
    return static_cast<std::size_t>(out - buffer);
}

std::string NumberToText(long double value) {
    char buffer[kNumberTextCapacity];
    return std::string(buffer, WriteNumberText(value, buffer));
}

}  // namespace kvento
