// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a number. A text of up to 8 bytes without an exponent, the common integers
// and short decimals, is read as one word: flags in its bytes give its layout, and the
// word gives the digits at once. Every other text, and every short one of a layout the
// word leaves to it, is read byte by byte; both give the same values and rejections.

#include "NumberRead.h"

#include <cstdint>
#include <cstring>

#include "DecimalSeparator.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

constexpr std::size_t kWordText = 8;

std::uint64_t Load4(const char* p) {
    std::uint32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// The n bytes of a text of 1 to 8, the first in the lowest and zeros above, from loads
// that overlap where n is not a whole word: no byte beyond the text is read.
std::uint64_t TextWord(const char* p, std::size_t n) {
    if (n >= 4) return Load4(p) | Load4(p + n - 4) << (8 * (n - 4));
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

bool IsSign(char c) { return ((c - '+') & ~2) == 0; }

// The value of eight digit values (0 to 9) in the bytes of a word, the first in the
// lowest: pairs, then groups of four, then of eight, each by one multiplication.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    return (((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
}

// Reads a text of 1 to 8 bytes whose layout is [sign] digits [separator digits]; false
// for any other text. In such a text every digit is taken and the accumulator stays
// exact, so the value is the digits as an integer, divided by the power of ten that
// the fraction gives, as in any reading.
//
// Which parts the text has (a sign, a separator) is data here, not control: a branch on
// them would go either way with the texts. Only the tests for texts that do not fit
// branch, and those go the same way nearly always.
bool ReadWordNumber(const char* p, std::size_t n, long double& value) {
    const std::uint64_t inText = ~std::uint64_t{0} >> (64 - 8 * n);
    const std::uint64_t values = TextWord(p, n) ^ 0x3030303030303030ULL;
    // A digit's value is below 10: adding 0x76 sets the top bit of any other byte, or
    // it was set. A byte that carries over makes at most the next one look like no
    // digit, and the text goes to the scan.
    const std::uint64_t leadingSign = IsSign(p[0]) ? 1 : 0;
    const std::uint64_t others = ((values + 0x7676767676767676ULL) | values) & 0x8080808080808080ULL & inText &
                                 ~(leadingSign << 7);
    // At most one byte besides a leading sign is no digit, and there is a mantissa.
    if ((others & (others - 1)) != 0 || n == leadingSign) return false;
    const unsigned separatorAt = static_cast<unsigned>(__builtin_ctzll(others | std::uint64_t{1} << 63)) / 8;
    const std::uint64_t hasSeparator = others != 0 ? 1 : 0;
    if (hasSeparator != 0 && p[separatorAt] != DecimalSeparator()) return false;

    // The bytes after the separator stay; those before move up one place over it. The
    // digits then run from after the sign and the separator to the end of the text.
    const std::uint64_t stays = hasSeparator != 0 ? ~std::uint64_t{0} << (8 * separatorAt) << 8 : ~std::uint64_t{0};
    const std::uint64_t run = ((values & stays) | (values << 8 & ~stays)) &
                              ~std::uint64_t{0} << (8 * (leadingSign + hasSeparator));
    const std::uint64_t integer = EightDigitsValue(run << (8 * (kWordText - n)));

    // The integer is below 10^8, so its negation is exact, and dividing a negative value
    // gives the negation of dividing the positive one. Only a negative zero cannot come
    // from a signed integer.
    const std::uint64_t negative = 0 - static_cast<std::uint64_t>(p[0] == '-');
    if (integer == 0 && negative != 0) return false;
    value = static_cast<long double>(static_cast<std::int64_t>((integer ^ negative) - negative));
    if (hasSeparator != 0) value /= detail::kUnits[n - separatorAt - 1];
    return true;
}

}  // namespace

long double TextToNumber(std::string_view text) {
    long double value;
    if (text.size() - 1 < kWordText && ReadWordNumber(text.data(), text.size(), value))
        return value;
    return detail::ReadNumberByScan(text);
}

}  // namespace kvento
