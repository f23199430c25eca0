// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal separator: one character, process-wide, the same for reading and for
// writing numbers. It comes from the user's locale and is "." until it is read.

namespace kvento {

namespace detail {
extern char decimalSeparator;
}  // namespace detail

// Read by every conversion, so it is inline.
inline char DecimalSeparator() { return detail::decimalSeparator; }

// A separator must be one printable ASCII character that no other rule of reading
// gives a meaning: not a digit, "+", "-", "E", "e", a space or a control character.
bool IsAllowedSeparator(char c);

// Sets the separator; a character that is not allowed leaves it unchanged and gives false.
bool SetDecimalSeparator(char c);

// Sets the separator for as long as it lives and puts the one before back; a character
// that is not allowed leaves it unchanged meanwhile.
class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : previous_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~SeparatorScope() { SetDecimalSeparator(previous_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char previous_;
};

// Reads the separator again from the C library's current numeric locale (as set by
// setlocale(LC_ALL, "") from the user's environment): its decimal symbol when that is
// exactly one allowed character, else ".". Returns the new separator.
char ReadDecimalSeparatorFromLocale();

}  // namespace kvento
