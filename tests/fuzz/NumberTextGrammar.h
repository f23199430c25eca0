// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The forms in which a finite value is written, checked character by character and
// without any floating-point arithmetic: "0", or an optional "-" and the digits of a
// nonzero value in fixed or scientific notation, with at most 15 significant digits,
// no trailing zero after the separator, no "+" and no space. (Infinities and NaNs are
// written "INF", "-INF" and "NAN".)

#include <cstddef>
#include <string_view>

namespace kvento::fuzz {

namespace grammar {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// The digits after the separator: at least one, and the last one not a zero, since
// trailing zeros are dropped before the layout.
inline bool IsFraction(std::string_view digits) {
    return !digits.empty() && AllDigits(digits) && digits.back() != '0';
}

// The exponent written after "E": the decimal exponent X less one, whose magnitude
// puts the value outside fixed notation (X > 15 or X < -3), without leading zeros and
// within the extended range.
inline bool IsExponent(std::string_view text, int& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 4 || !AllDigits(text) || text.front() == '0') return false;
    int magnitude = 0;
    for (const char c : text) magnitude = magnitude * 10 + (c - '0');
    value = negative ? -magnitude : magnitude;
    return magnitude <= 4932 && (negative ? value <= -5 : value >= 15);
}

// d1 [s d2...dk] E exponent. The mantissa begins with "0" only where the estimate of the
// decimal exponent comes out one too large, which happens below 1E-205 only; its
// significant digits then follow the separator.
inline bool IsScientific(std::string_view mantissa, std::string_view exponent, char separator) {
    int value = 0;
    if (!IsExponent(exponent, value)) return false;
    if (mantissa.empty() || !IsDigit(mantissa.front())) return false;
    const char lead = mantissa.front();
    mantissa.remove_prefix(1);
    if (!mantissa.empty()) {
        if (mantissa.front() != separator) return false;
        mantissa.remove_prefix(1);
        if (!IsFraction(mantissa) || mantissa.size() > 14) return false;
    }
    if (lead != '0') return true;
    return !mantissa.empty() && mantissa.front() != '0' && value <= -205;
}

// "0" s zeros digits for -3 <= X <= 0, or up to 15 integer digits [s digits] for
// 1 <= X <= 15, with 15 significant digits at most in all.
inline bool IsFixed(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    const std::string_view whole = text.substr(0, at);
    const std::string_view fraction = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    if (whole.empty() || !AllDigits(whole)) return false;
    if (at != std::string_view::npos && !IsFraction(fraction)) return false;
    if (whole == "0") {
        if (fraction.empty()) return false;  // zero itself is only ever the text "0"
        const std::size_t leadingZeros = fraction.find_first_not_of('0');
        return leadingZeros <= 3 && fraction.size() - leadingZeros <= 15;
    }
    return whole.front() != '0' && whole.size() + fraction.size() <= 15;
}

}  // namespace grammar

// The text of a finite nonzero value, with its sign.
inline bool IsNonzeroNumberText(std::string_view text, char separator) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find('E');
    if (e != std::string_view::npos) return grammar::IsScientific(text.substr(0, e), text.substr(e + 1), separator);
    return grammar::IsFixed(text, separator);
}

// The text of a finite value, zero included: what arithmetic that raised no error can give.
inline bool IsFiniteNumberText(std::string_view text, char separator) {
    return text == "0" || IsNonzeroNumberText(text, separator);
}

}  // namespace kvento::fuzz
