// SPDX-License-Identifier: GPL-3.0-or-later
// Writing any 80-bit pattern: 8 bytes of significand, then 2 of sign and exponent, then
// a byte that picks the separator. Every value that arithmetic can produce gets a text
// of the written forms that fits its class and sign, and reads back to a value within
// half a unit of its 15th digit; the patterns no arithmetic produces only need some text.
// Writing leaves no error flag set.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "Errors.h"
#include "Extended.h"
#include "ExtendedHex.h"
#include "FloatEnvironment.h"
#include "FuzzSupport.h"
#include "NumberRead.h"
#include "NumberTextGrammar.h"
#include "NumberWrite.h"

namespace {

using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

enum class Kind { Zero, Normal, Infinity, NaN, Unsupported };

// The class of a pattern from its fields alone, with no arithmetic on it.
Kind KindOf(std::uint16_t signAndExponent, std::uint64_t significand) {
    const int exponent = signAndExponent & kvento::kExponentAllOnes;
    const bool integerBit = (significand & kvento::kIntegerBit) != 0;
    if (exponent == 0) return integerBit ? Kind::Unsupported : Kind::Zero;  // pseudo-denormal
    if (!integerBit) return Kind::Unsupported;                              // unnormal, pseudo-infinity, pseudo-NaN
    if (exponent != kvento::kExponentAllOnes) return Kind::Normal;
    return significand == kvento::kIntegerBit ? Kind::Infinity : Kind::NaN;
}

// The digits D1...D15 of the text as an integer, the trailing zeros that were dropped
// put back: the text stands for this integer times a power of ten. A mantissa that
// begins with "0" (the estimate of the exponent one too large) holds D1 = 0 and 14
// digits after it.
std::uint64_t FifteenDigitMantissa(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (const char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    const bool leadingZeroDigit = text.find('E') != std::string_view::npos && digits.front() == '0';
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    std::uint64_t m = 0;
    for (const char c : digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::size_t k = digits.size(); k < (leadingZeroDigit ? 14u : 15u); ++k) m *= 10;
    return m;
}

std::string Write(long double value) {
    kvento::detail::ClearExceptionFlags();
    std::string text = kvento::NumberToText(value);
    Require((kvento::detail::ExceptionFlags() & kvento::detail::kErrorFlags) == 0,
            "writing " + kvento::test::HexOf(value) + " leaves an error flag set");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvento::SetArithmeticEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, data, sizeof significand);
    std::memcpy(&signAndExponent, data + 8, sizeof signAndExponent);
    const char separator = kvento::fuzz::SeparatorFromByte(size > 10 ? data[10] : 0);
    Require(kvento::SetDecimalSeparator(separator), "the separator is refused");

    const long double value = kvento::ExtendedFromBits(signAndExponent, significand);
    const std::string text = Write(value);
    const std::string pattern = kvento::test::HexOf(value);
    const bool negative = (signAndExponent & 0x8000) != 0;

    switch (KindOf(signAndExponent, significand)) {
        case Kind::Unsupported:
            Require(!text.empty(), "the pattern " + pattern + " is written as the empty text");
            return 0;
        case Kind::Zero:
            Require(text == "0", "the zero or denormal " + pattern + " is written " + Quoted(text));
            return 0;
        case Kind::Infinity:
            Require(text == (negative ? "-INF" : "INF"), "the infinity " + pattern + " is written " + Quoted(text));
            return 0;
        case Kind::NaN:
            Require(text == "NAN", "the NaN " + pattern + " is written " + Quoted(text));
            return 0;
        case Kind::Normal:
            break;
    }

    Require(kvento::fuzz::IsNonzeroNumberText(text, separator) && (text.front() == '-') == negative,
            "the normal value " + pattern + " is written " + Quoted(text));

    // Every normal value's text reads back: the 15-digit rounding of the largest value
    // is still below it.
    long double back = 0;
    try {
        back = kvento::TextToNumber(text);
    } catch (const kvento::EConvertError&) {
        kvento::fuzz::Finding("the text " + Quoted(text) + " of " + pattern + " cannot be read back");
    }
    // Far below 1E-4900 the value read back is a denormal with few bits left.
    static const long double smallest = kvento::TextToNumber("1E-4900");
    if (std::fabs(value) >= smallest) {
        // The text is the value rounded to 15 digits, so it lies within half a unit of
        // the 15th digit; the 18-digit step and reading add far less than the slack.
        const long double error = std::fabs(back - value) * static_cast<long double>(FifteenDigitMantissa(text));
        Require(error <= 0.502L * std::fabs(back), "the text " + Quoted(text) + " of " + pattern +
                                                        " reads back as " + kvento::test::HexOf(back) +
                                                        ", more than half a unit of its last place away");
    }
    return 0;
}
