// Reading a number. A text of up to 32 bytes is read whole: flags or masks of the kinds
// of its bytes give its layout, and whole words of its bytes give the digits, one word
// for a text of up to 8 bytes without an exponent, vectors of 16 bytes otherwise. Every
// other text, and every short one of a layout these readings leave to it, is read byte
// by byte; all three give the same values and rejections.

#include "NumberRead.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

#include "DecimalSeparator.h"
#include "PageWindow.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

// The texts read whole: all of them fit in the 32 bytes loaded from the start; the
// byte after a mark that ends a text of 32 is read too; and the mantissa's digits are
// loaded from the 17 bytes before its end, a mantissa of at least one byte, so from
// up to 16 bytes before the text.
constexpr std::size_t kShortText = 32;
constexpr std::uintptr_t kBytesBefore = 16;
constexpr std::uintptr_t kBytesFromStart = kShortText + 2;

std::uint32_t BitsOf(__m128i low, __m128i high) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) |
           static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16;
}

// 32 bytes of zeros, then 32 of ones: a mask that keeps the bytes from some place on is
// loaded from the place that many zeros before the ones.
alignas(64) constexpr std::array<std::uint8_t, 64> kZerosThenOnes = [] {
    std::array<std::uint8_t, 64> bytes{};
    for (std::size_t i = 32; i < bytes.size(); ++i) bytes[i] = 0xFF;
    return bytes;
}();

// A mask of 16 bytes that keeps the bytes from the k-th on, for k from -16 to 16.
__m128i BytesFrom(int k) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kZerosThenOnes.data() + 32 - k));
}

// A mask of 4 bytes that keeps the last `count` of them, for count from -1 to 4.
std::uint32_t LastBytes(int count) {
    std::uint32_t mask;
    std::memcpy(&mask, kZerosThenOnes.data() + 28 + count, sizeof mask);
    return mask;
}

// The value of 16 digit values (0 to 9) in the bytes of a vector, the first in the
// lowest byte: pairs, then groups of four, then of eight, each by one multiply-add.
std::uint64_t SixteenDigitsValue(__m128i digits) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), _mm_set1_epi32(0x0001000A)),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), _mm_set1_epi32(0x0001000A)));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    return (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
}

// The value of eight digit values (0 to 9) in the bytes of a word, the first in the lowest.
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    return (((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
}

// The value of the up to three ASCII digits that end a text; `count` is their number,
// -1 to 3, and -1 or 0 give 0.
int ExponentValue(const char* end, int count) {
    const std::uint32_t keep = LastBytes(count);
    // The last four bytes as digit values d0 d1 d2 d3, d0 always dropped: byte 0 then
    // holds d1, and byte 2 holds 10 * d2 + d3.
    std::uint32_t word = (detail::LoadFour(end - 4) & keep) - (0x30303030 & keep);
    word = word * 10 + (word >> 8);
    return static_cast<int>(((word & 0x00FF00FF) * (1 + (100 << 16))) >> 16);
}

unsigned IsSign(char c) { return ((c - '+') & ~2) == 0; }

// x scaled by 10^power with the steps of ScaleByPowerOfTen, for |power| below 5120.
// The units factor is applied even when it is 10^0, exactly 1. Both multiplying and
// dividing and keeping one by the unit's conditional move, so that no branch waits for
// the power's sign, was slower: 29 ns against 26.5 for texts like "12345.678E-123",
// whose powers go either way.
long double Scale(long double x, int power) {
    if (power > 0) {
        x *= detail::kUnits[power % 32];
        if (const int b = power / 32 % 16; b != 0) x *= detail::kThirtyTwos[b];
        if (const int c = power / 512; c != 0) x *= detail::kFiveTwelves[c];
    } else if (power < 0) {
        x /= detail::kUnits[-power % 32];
        if (const int b = -power / 32 % 16; b != 0) x /= detail::kThirtyTwos[b];
        if (const int c = -power / 512; c != 0) x /= detail::kFiveTwelves[c];
    }
    return x;
}

// Reads a text of 1 to 32 bytes whose layout is [sign] mantissa [mark [sign] digits],
// without spaces, whose mantissa's nonzero digits all lie in its last 16 bytes, with at
// most 3 exponent digits; false for any other text. In such a text every digit is
// taken and the accumulator stays exact, so the value is the mantissa's digits as an
// integer, scaled by the same steps as any reading.
//
// The layout is found at once from masks of the kinds of bytes. Every part that a text
// may or may not have (a sign, a separator, an exponent and its sign) is data here, not
// control: a branch on it would go either way with the texts. Only the tests for texts
// that do not fit branch, and those go the same way nearly always.
bool ReadShortNumber(const char* p, int n, long double& value) {
    const __m128i low = detail::LoadSixteen(p);
    const __m128i high = detail::LoadSixteen(p + 16);
    const __m128i lowValues = _mm_sub_epi8(low, _mm_set1_epi8('0'));
    const __m128i highValues = _mm_sub_epi8(high, _mm_set1_epi8('0'));
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i lowerCase = _mm_set1_epi8(0x20);
    const __m128i mark = _mm_set1_epi8('e');
    const std::uint64_t end = std::uint64_t{1} << n;
    const auto inText = static_cast<std::uint32_t>(end - 1);
    const std::uint32_t digits = BitsOf(_mm_cmpeq_epi8(_mm_min_epu8(lowValues, nine), lowValues),
                                        _mm_cmpeq_epi8(_mm_min_epu8(highValues, nine), highValues)) &
                                 inText;
    const std::uint32_t marks = BitsOf(_mm_cmpeq_epi8(_mm_or_si128(low, lowerCase), mark),
                                       _mm_cmpeq_epi8(_mm_or_si128(high, lowerCase), mark)) &
                                inText;
    // Only the first 16 bytes can lie more than 16 before the mantissa's end.
    const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(lowValues, _mm_setzero_si128())));

    // The mantissa ends at the first mark, or at the end of the text.
    const std::uint64_t marksOrEnd = marks | end;
    const std::uint64_t markBit = marksOrEnd & (0 - marksOrEnd);
    const int mantissaEnd = __builtin_ctzll(markBit);
    const auto mantissa = static_cast<std::uint32_t>(markBit - 1);
    const std::uint32_t leadingSign = IsSign(p[0]);
    const char afterMark = detail::LoadByte(p + mantissaEnd + 1);
    const std::uint32_t exponentSignBit = (marks & (mantissa + 1)) << 1 & inText & (0 - IsSign(afterMark));
    const std::uint32_t exponentSign = exponentSignBit != 0 ? 1 : 0;
    // Of the bytes that are no digit, the mark and the signs have their places; what
    // is left must be one separator before the mark.
    const std::uint32_t unplaced = inText ^ digits ^ (marks | leadingSign | exponentSignBit);
    const int separatorAt = __builtin_ctz(unplaced | 1u << 31);
    const int hasSeparator = unplaced != 0;
    if (((unplaced & (unplaced - 1)) | (marks & (marks - 1)) | (unplaced & ~mantissa)) != 0) return false;
    if (detail::LoadByte(p + separatorAt) != DecimalSeparator() && hasSeparator) return false;
    // Every nonzero digit in the mantissa's last 16 bytes, at most 3 exponent digits,
    // and a mantissa.
    if (((digits & ~zeros & mantissa >> 16) | std::uint64_t{digits} >> (mantissaEnd + 4 + exponentSign)) != 0)
        return false;
    if (((digits | unplaced) & mantissa) == 0) return false;

    // The mantissa's digits as one run that ends where the mantissa ends: the bytes
    // before the separator move up one place over it. The last 16 places of the run
    // hold every nonzero digit.
    const int separatorMask = -hasSeparator;
    const char* const mantissaStop = p + mantissaEnd;
    const __m128i stays = BytesFrom((separatorAt - mantissaEnd + 17) & separatorMask);
    const __m128i run = _mm_or_si128(_mm_and_si128(stays, detail::LoadSixteen(mantissaStop - 16)),
                                     _mm_andnot_si128(stays, detail::LoadSixteen(mantissaStop - 17)));
    const __m128i runDigits =
        _mm_and_si128(_mm_sub_epi8(run, _mm_set1_epi8('0')),
                      BytesFrom(static_cast<int>(leadingSign) + hasSeparator - mantissaEnd + 16));
    const std::uint64_t integer = SixteenDigitsValue(runDigits);

    const int exponentNegative = -static_cast<int>(exponentSign & (afterMark == '-'));
    const int exponent = ExponentValue(p + n, n - mantissaEnd - 1 - static_cast<int>(exponentSign));
    const int fractionDigits = (mantissaEnd - separatorAt - 1) & separatorMask;
    const int power = ((exponent ^ exponentNegative) - exponentNegative) - fractionDigits;

    // The integer is below 10^16, so its negation is exact, and scaling a negative value
    // gives the negation of scaling the positive one. Only a negative zero cannot come
    // from a signed integer.
    const std::uint64_t negative = 0 - static_cast<std::uint64_t>(p[0] == '-');
    if (integer == 0 && negative != 0) return false;
    value = Scale(static_cast<long double>(static_cast<std::int64_t>((integer ^ negative) - negative)), power);
    // Only a scaling up can overflow, and an overflow leaves the value infinite.
    if (power > 0 && std::isinf(value)) detail::RejectNumber(std::string_view(p, static_cast<std::size_t>(n)));
    return true;
}

// Reads a text of 1 to 8 bytes whose layout is [sign] digits [separator digits]; false
// for any other text. The text is one word: a flag in each byte that is no digit, the
// bytes before the separator moved up one place over it, and the value of the digits.
bool ReadWordNumber(const char* p, std::size_t n, long double& value) {
    const std::uint64_t inText = ~std::uint64_t{0} >> (64 - 8 * n);
    const std::uint64_t values = detail::LoadEight(p) ^ 0x3030303030303030ULL;
    // A digit's value is below 10: only adding 0x76 to another byte sets its top bit,
    // or it was set. A byte that carries over makes at most the next one look like no
    // digit, and the text goes to the scan.
    const std::uint64_t leadingSign = IsSign(p[0]);
    const std::uint64_t others = ((values + 0x7676767676767676ULL) | values) & 0x8080808080808080ULL & inText &
                                 ~(leadingSign << 7);
    if ((others & (others - 1)) != 0 || n == leadingSign) return false;
    const unsigned separatorAt = static_cast<unsigned>(__builtin_ctzll(others | std::uint64_t{1} << 63)) / 8;
    const std::uint64_t hasSeparator = others != 0 ? 1 : 0;
    if (hasSeparator != 0 && p[separatorAt] != DecimalSeparator()) return false;

    // The bytes after the separator stay; those before move up one place over it.
    const std::uint64_t stays = hasSeparator != 0 ? ~std::uint64_t{0} << (8 * separatorAt) << 8 : ~std::uint64_t{0};
    const std::uint64_t run = ((values & stays) | (values << 8 & ~stays)) &
                              ~std::uint64_t{0} << (8 * (leadingSign + hasSeparator));
    const std::uint64_t integer = EightDigitsValue(run << (8 * (8 - n)));
    const std::uint64_t negative = 0 - static_cast<std::uint64_t>(p[0] == '-');
    if (integer == 0 && negative != 0) return false;
    value = static_cast<long double>(static_cast<std::int64_t>((integer ^ negative) - negative));
    if (hasSeparator != 0) value /= detail::kUnits[n - separatorAt - 1];
    return true;
}

}  // namespace

long double TextToNumber(std::string_view text) {
    long double value;
    if (text.size() - 1 < kShortText && detail::InOnePage(text.data(), kBytesBefore, kBytesFromStart)) {
        if (text.size() <= 8 && ReadWordNumber(text.data(), text.size(), value)) return value;
        if (ReadShortNumber(text.data(), static_cast<int>(text.size()), value)) return value;
    }
    return detail::ReadNumberByScan(text);
}

}  // namespace kvento
