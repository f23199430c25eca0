// Reading a number. A short text is read whole: masks of the kinds of its bytes give
// its layout, and whole words of its bytes give the digits. Every other text, and
// every short one whose layout the masks leave in doubt, is read byte by byte.

#include "NumberRead.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

#include "DecimalSeparator.h"
#include "PageWindow.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

// The texts read whole: all of them fit in the 32 bytes loaded from the start, and the
// mantissa's run of digits, read from the 17 bytes before its end, may begin before the
// text.
constexpr std::size_t kShortText = 32;
constexpr std::uintptr_t kBytesBefore = 17;

// One bit per byte of the 32 loaded from the start of a text, the first byte in bit 0.
struct ByteKinds {
    std::uint64_t digits;
    std::uint64_t nonzeroDigits;
    std::uint64_t separators;
    std::uint64_t exponentMarks;  // "E" or "e"
};

ByteKinds KindsOf(const char* text, char separator) {
    const __m128i low = detail::LoadSixteen(text);
    const __m128i high = detail::LoadSixteen(text + 16);
    const auto bits = [](__m128i lowMatches, __m128i highMatches) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(lowMatches)) |
                                          static_cast<unsigned>(_mm_movemask_epi8(highMatches)) << 16);
    };
    // The comparisons are signed: bytes from 0x80 up are below every digit.
    const auto belowTen = [](__m128i x) { return _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)); };
    const auto digit = [&](__m128i x) { return _mm_and_si128(belowTen(x), _mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1))); };
    const auto nonzero = [&](__m128i x) { return _mm_and_si128(belowTen(x), _mm_cmpgt_epi8(x, _mm_set1_epi8('0'))); };
    const auto isSeparator = [&](__m128i x) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(separator)); };
    const auto isMark = [](__m128i x) { return _mm_cmpeq_epi8(_mm_or_si128(x, _mm_set1_epi8(0x20)), _mm_set1_epi8('e')); };
    return {bits(digit(low), digit(high)), bits(nonzero(low), nonzero(high)),
            bits(isSeparator(low), isSeparator(high)), bits(isMark(low), isMark(high))};
}

int LowestBit(std::uint64_t bits) { return __builtin_ctzll(bits); }

// Masks that keep the bytes of a word from a given byte on: all of them from 0 or
// below, none from 8 or above.
constexpr int kMaskOffset = 32;
constexpr std::array<std::uint64_t, 2 * kMaskOffset> kBytesFrom = [] {
    std::array<std::uint64_t, 2 * kMaskOffset> masks{};
    for (int i = 0; i < 2 * kMaskOffset; ++i) {
        const int from = i - kMaskOffset;
        masks[i] = from <= 0 ? ~std::uint64_t{0} : from >= 8 ? 0 : ~std::uint64_t{0} << (8 * from);
    }
    return masks;
}();

std::uint64_t BytesFrom(int from) { return kBytesFrom[from + kMaskOffset]; }

// The value of eight digit values (0 to 9) in the bytes of a word, the first in the lowest.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    return (((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
}

// The value of the ASCII digits in a word from byte `from` on; the bytes before are dropped.
std::uint64_t DigitsValue(std::uint64_t word, int from) {
    const std::uint64_t keep = BytesFrom(from);
    return EightDigitsValue((word & keep) - (0x3030303030303030ULL & keep));
}

// Reads a text of 1 to 32 bytes whose layout is [sign] mantissa [mark [sign] digits],
// without spaces, with at most 16 significant digits in the mantissa and at most 3
// digits in the exponent; false for any other text. In such a text every digit is taken
// and the accumulator stays exact, so the value is the significant digits as an integer,
// scaled by the same steps as any reading.
bool ReadShortNumber(std::string_view text, long double& value) {
    const char* const p = text.data();
    const auto n = static_cast<int>(text.size());
    if (text.size() - 1 >= kShortText || !detail::InOnePage(p, kBytesBefore, kShortText)) return false;

    const ByteKinds kinds = KindsOf(p, DecimalSeparator());
    const std::uint64_t inText = (std::uint64_t{1} << n) - 1;
    const std::uint64_t digits = kinds.digits & inText;
    const std::uint64_t separators = kinds.separators & inText;
    const std::uint64_t marks = kinds.exponentMarks & inText;

    // Each part of the layout is found at once; the bitwise operators below keep the
    // compiler from testing them one by one, as a text of another shape would make
    // each such test go the other way.
    const int signedText = (p[0] == '+') | (p[0] == '-');
    const int mantissaStart = signedText;
    const int mantissaEnd = LowestBit(marks | std::uint64_t{1} << n);  // at the mark, or the end
    const std::uint64_t mantissa = (std::uint64_t{1} << mantissaEnd) - 1;
    const int hasExponent = marks != 0;
    const int markNotLast = mantissaEnd + 1 < n;
    const char afterMark = p[markNotLast ? mantissaEnd + 1 : n - 1];
    const int exponentSigned = hasExponent & markNotLast & ((afterMark == '+') | (afterMark == '-'));
    const int exponentDigits = hasExponent * (n - mantissaEnd - 1 - exponentSigned);
    const int hasSeparator = separators != 0;
    const int separatorAt = LowestBit(separators | std::uint64_t{1} << 63) - (hasSeparator ? 0 : 64);  // -1 for none
    const int firstNonzero = LowestBit((kinds.nonzeroDigits & mantissa) | std::uint64_t{1} << mantissaEnd);
    const int significant = mantissaEnd - firstNonzero - (firstNonzero < separatorAt);

    // Every byte that is no digit is one the layout places: the signs, one separator
    // before the mark, one mark.
    const std::uint64_t placed = separators | marks | static_cast<std::uint64_t>(signedText) |
                                 static_cast<std::uint64_t>(exponentSigned) << (mantissaEnd + 1);
    const bool layoutFits = ((~digits & inText) == placed) & ((separators & (separators - 1)) == 0) &
                            ((marks & (marks - 1)) == 0) & (separators <= mantissa) & (mantissaEnd > mantissaStart);
    if (!(layoutFits & (exponentDigits <= 3) & (significant <= 16))) return false;

    // The mantissa's digits as one run that ends at the mantissa's end: the bytes before
    // the separator move up one place over it. Its last 16 places hold every
    // significant digit.
    const int runStart = mantissaStart + hasSeparator;
    std::uint64_t words[2];
    for (int i = 0; i < 2; ++i) {
        const int base = mantissaEnd - 8 * (i + 1);
        const std::uint64_t stays = BytesFrom(separatorAt + 1 - base);
        const std::uint64_t word = (detail::LoadEight(p + base) & stays) | (detail::LoadEight(p + base - 1) & ~stays);
        words[i] = DigitsValue(word, runStart - base);
    }
    const std::uint64_t integer = words[1] * 100000000 + words[0];

    const auto exponent = static_cast<int>(DigitsValue(detail::LoadEight(p + n - 8), 8 - exponentDigits));
    const int fractionDigits = hasSeparator * (mantissaEnd - separatorAt - 1);
    const int power = (exponentSigned & (afterMark == '-') ? -exponent : exponent) - fractionDigits;

    // The integer is below 10^16, so its negation is exact, and scaling a negative value
    // gives the negation of scaling the positive one. A negative zero cannot come
    // from an integer.
    const bool negative = p[0] == '-';
    if (negative && integer == 0) return false;
    const auto signedInteger = static_cast<std::int64_t>(negative ? 0 - integer : integer);
    value = ScaleByPowerOfTen(static_cast<long double>(signedInteger), power);
    // Only the scaling can overflow, and an overflow leaves the value infinite.
    if (std::isinf(value)) detail::RejectNumber(text);
    return true;
}

}  // namespace

long double TextToNumber(std::string_view text) {
    long double value;
    if (ReadShortNumber(text, value)) return value;
    return detail::ReadNumberByScan(text);
}

}  // namespace kvento
