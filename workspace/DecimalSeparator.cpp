// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalSeparator.h"

#include <clocale>
#include <cstring>

namespace kvento {

// Holds the one process-wide separator; both ways of changing it store only a character that
// passes IsAllowedSeparator, or the default '.', which passes too.
char detail::decimalSeparator = '.';

bool IsAllowedSeparator(char c) {
    const bool printableAscii = c > ' ' && c < 0x7F;
    const bool meaningful = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
    return printableAscii && !meaningful;
}

bool SetDecimalSeparator(char c) {
    if (!IsAllowedSeparator(c)) return false;
    detail::decimalSeparator = c;
    return true;
}

char ReadDecimalSeparatorFromLocale() {
    const char* symbol = std::localeconv()->decimal_point;
    // The symbol is a string that may take several bytes, as U+066B takes two in UTF-8; '.' then
    // stands in.
    const bool single = symbol != nullptr && std::strlen(symbol) == 1 && IsAllowedSeparator(symbol[0]);
    detail::decimalSeparator = single ? symbol[0] : '.';
    return detail::decimalSeparator;
}

}  // namespace kvento
