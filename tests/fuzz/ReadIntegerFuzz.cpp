// SPDX-License-Identifier: GPL-3.0-or-later
// Reading integers from any bytes, against a plain reading written out here: leading
// spaces, then a hexadecimal number after "$", "x", "X", "0x" or "0X" whose 32 bits
// are taken as signed, or a sign and decimal digits within the 32-bit range, and
// nothing else.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "FuzzSupport.h"
#include "IntegerText.h"

namespace {

using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The digits with their leading zeros taken away, which cost nothing; a run of zeros
// keeps one.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

std::optional<std::int32_t> ReadHexadecimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    for (const char c : digits)
        if (HexDigitValue(c) < 0) return std::nullopt;
    digits = WithoutLeadingZeros(digits);
    // Eight hexadecimal digits are 32 bits; a ninth significant one cannot fit.
    if (digits.size() > 8) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) value = value * 16 + static_cast<std::uint64_t>(HexDigitValue(c));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ReadDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!IsDecimalDigit(c)) return std::nullopt;
    text = WithoutLeadingZeros(text);
    // Eleven significant digits exceed every 32-bit value; ten fit in 64 bits with room.
    if (text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;  // empty, or spaces only
    text.remove_prefix(start);
    if (text.starts_with("0x") || text.starts_with("0X")) return ReadHexadecimal(text.substr(2));
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') return ReadHexadecimal(text.substr(1));
    return ReadDecimal(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ReferenceInteger(text);

    std::optional<std::int32_t> read;
    try {
        read = kvento::TextToInteger(text);
    } catch (const kvento::EConvertError& error) {
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        Require(error.Message() == message,
                "rejecting " + Quoted(text) + " gives the message " + Quoted(error.Message()));
    } catch (const std::exception& error) {
        kvento::fuzz::Finding("reading the integer " + Quoted(text) +
                              " throws something other than EConvertError: " + Quoted(error.what()));
    } catch (...) {
        kvento::fuzz::Finding("reading the integer " + Quoted(text) + " throws something that is no std::exception");
    }

    const auto shown = [](const std::optional<std::int32_t>& v) { return v ? std::to_string(*v) : "invalid"; };
    Require(read == expected,
            "the integer " + Quoted(text) + " reads as " + shown(read) + ", a plain reading gives " + shown(expected));
    if (read) {
        Require(kvento::IntegerToText(*read) == std::to_string(*read),
                "the integer " + std::to_string(*read) + " is written " + Quoted(kvento::IntegerToText(*read)));
    }
    return 0;
}
