// SPDX-License-Identifier: GPL-3.0-or-later
#include "IntegerText.h"

#include <charconv>

#include "Errors.h"

namespace kvento {
namespace {

// Converts between text and signed 32-bit integers. TextToInteger skips leading spaces, chooses
// hexadecimal or decimal by the prefix, and passes on both the whole text and the part still to be
// read. Both readers reject through one function, so the error quotes the text as it was given,
// spaces and prefix included.
[[noreturn]] void RejectInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 32 bits of the digits, taken as a signed integer: "$FFFFFFFF" is -1.
std::int32_t ReadHexadecimal(std::string_view text, std::string_view digits) {
    if (digits.empty()) RejectInteger(text);
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        // Above 0x0FFFFFFF another digit would push bits out of the 32. The value is tested, not
        // the number of digits, so leading zeros are accepted.
        if (digit < 0 || value > 0x0FFFFFFFu) RejectInteger(text);
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadDecimal(std::string_view text, std::string_view rest) {
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) RejectInteger(text);
    std::int64_t value = 0;
    for (char c : rest) {
        // Stopping above 214748364 keeps value at 2147483649 or less however many digits follow;
        // the exact limit is tested after the loop.
        if (c < '0' || c > '9' || value > 214748364) RejectInteger(text);
        value = value * 10 + (c - '0');
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (negative ? value > 2147483648LL : value > 2147483647LL) RejectInteger(text);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t TextToInteger(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // A sign is read only by ReadDecimal, so "-$1" is rejected.
    if (rest.starts_with("0x") || rest.starts_with("0X")) return ReadHexadecimal(text, rest.substr(2));
    if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X'))
        return ReadHexadecimal(text, rest.substr(1));
    return ReadDecimal(text, rest);
}

std::string IntegerToText(std::int32_t value) {
    // "-2147483648" is the longest, so the conversion cannot run out of room.
    char digits[11];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

}  // namespace kvento
