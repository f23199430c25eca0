// SPDX-License-Identifier: GPL-3.0-or-later
// Reading numbers from any bytes: the first byte picks the separator ("." or ","), the
// rest is the text. A text is either rejected with the conversion error that quotes it
// whole, or read as a finite value; which of the two agrees with a plain reading of the
// layout of a number text; and a value of ordinary magnitude survives writing and
// reading back with its text unchanged.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "DecimalSeparator.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "FuzzSupport.h"
#include "NumberRead.h"
#include "NumberWrite.h"

namespace {

// What the layout of a text says: whether it is a number at all and, if it is, a bound
// on its decimal magnitude from which alone overflow can follow.
struct Layout {
    bool valid = false;
    std::int64_t span = 0;   // digits from the first nonzero one to the last, all accumulated
    std::int64_t order = 0;  // the value lies below 10^order; 0 for a zero
};

Layout LayoutOf(std::string_view text, char separator) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    const auto digit = [&](std::size_t k) { return at(k) >= '0' && at(k) <= '9'; };
    while (at(i) == ' ' && i < text.size()) ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    const std::size_t mantissaStart = i;
    Layout layout;
    std::int64_t fractionDigits = 0;
    bool afterSeparator = false;
    for (; i < text.size(); ++i) {
        if (digit(i)) {
            if (layout.span > 0 || at(i) != '0') ++layout.span;
            if (afterSeparator) ++fractionDigits;
        } else if (at(i) == separator && !afterSeparator) {
            afterSeparator = true;
        } else {
            break;
        }
    }
    if (i == mantissaStart) return layout;
    std::int64_t exponent = 0;
    if (i < text.size() && (at(i) == 'E' || at(i) == 'e')) {
        ++i;
        bool negative = false;
        if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
        // Exponent digits are taken only while the exponent is below 500.
        while (i < text.size() && digit(i) && exponent < 500) exponent = exponent * 10 + (at(i++) - '0');
        if (negative) exponent = -exponent;
    }
    while (i < text.size() && at(i) == ' ') ++i;
    layout.valid = i == text.size();
    // A zero never overflows, whatever its exponent.
    layout.order = layout.span > 0 ? layout.span + exponent - fractionDigits : 0;
    return layout;
}

// The largest extended value is about 1.19E4932.
constexpr std::int64_t kSafeOrder = 4931;

using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

// Every read leaves the error flags as it found them: clear.
void RequireNoErrorFlags(std::string_view text, const char* after) {
    Require((kvento::detail::ExceptionFlags() & kvento::detail::kErrorFlags) == 0,
            std::string("an error flag is left set after ") + after + " of " + Quoted(text));
}

// Reads text; false when it is rejected, after checking the rejection.
bool Read(std::string_view text, long double& value) {
    try {
        value = kvento::TextToNumber(text);
    } catch (const kvento::EConvertError& error) {
        RequireNoErrorFlags(text, "rejecting");
        const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
        Require(error.Message() == expected,
                "rejecting " + Quoted(text) + " gives the message " + Quoted(error.Message()));
        return false;
    } catch (const std::exception& error) {
        kvento::fuzz::Finding("reading " + Quoted(text) + " throws something other than EConvertError: " +
                              Quoted(error.what()));
    } catch (...) {
        kvento::fuzz::Finding("reading " + Quoted(text) + " throws something that is no std::exception");
    }
    RequireNoErrorFlags(text, "reading");
    return true;
}

long double ReadValid(std::string_view text) {
    long double value = 0;
    if (!Read(text, value)) kvento::fuzz::Finding("the text " + Quoted(text) + " cannot be read back");
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvento::SetArithmeticEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = kvento::fuzz::SeparatorFromByte(data[0]);
    Require(kvento::SetDecimalSeparator(separator), "the separator is refused");
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const Layout layout = LayoutOf(text, separator);
    long double value = 0;
    const bool read = Read(text, value);
    if (!layout.valid) {
        Require(!read, "the text " + Quoted(text) + " is read, though it is no number");
        return 0;
    }
    if (!read) {
        // Only a value or an accumulator beyond the extended range rejects a number.
        Require(layout.span > kSafeOrder || layout.order > kSafeOrder,
                "the number " + Quoted(text) + " is rejected, though it cannot overflow");
        return 0;
    }
    // An overflow anywhere in reading rejects the text, and no step makes a NaN.
    Require(std::isfinite(value), "reading " + Quoted(text) + " gives a value that is not finite");

    // Outside this range the 15-digit text may not stand for the value: below 1E-205 the
    // mantissa can lose a digit, and near the top a rounded-up text may overflow.
    static const long double smallest = ReadValid("1E-200");
    static const long double largest = ReadValid("1E4900");
    const long double magnitude = std::fabs(value);
    if (magnitude < smallest || magnitude > largest) return 0;

    const std::string written = kvento::NumberToText(value);
    const std::string rewritten = kvento::NumberToText(ReadValid(written));
    Require(rewritten == written, "the value of " + Quoted(text) + " is written " + Quoted(written) +
                                      ", which reads back to a value written " + Quoted(rewritten));
    return 0;
}
