#include "DecimalSeparator.h"

#include <clocale>
#include <cstring>

namespace kvento {
namespace {

char separator = '.';

}  // namespace

char DecimalSeparator() { return separator; }

bool IsAllowedSeparator(char c) {
    const bool printableAscii = c > ' ' && c < 0x7F;
    const bool meaningful = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
    return printableAscii && !meaningful;
}

bool SetDecimalSeparator(char c) {
    if (!IsAllowedSeparator(c)) return false;
    separator = c;
    return true;
}

char ReadDecimalSeparatorFromLocale() {
    const char* symbol = std::localeconv()->decimal_point;
    const bool single = symbol != nullptr && std::strlen(symbol) == 1 && IsAllowedSeparator(symbol[0]);
    separator = single ? symbol[0] : '.';
    return separator;
}

}  // namespace kvento
