// Reading against the C library wherever the reading rule is exact by construction:
// at most 19 digits from the first non-zero digit to the last (trailing zeros
// included, since they enter the accumulator too) and a power of ten of at most 27 in
// magnitude, so that the value is one rounding of the exact decimal, which strtold
// gives too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

#include "DifferentialCount.h"
#include "ExtendedHex.h"
#include "NumberRead.h"
#include "SeparatorScope.h"

namespace kvento {
namespace {

struct ExactText {
    std::string withComma;
    std::string withPoint;
};

ExactText RandomExactText(std::mt19937_64& random) {
    std::string digits;
    const int leadingZeros = static_cast<int>(random() % 4);
    digits.append(leadingZeros, '0');
    const int significant = 1 + static_cast<int>(random() % 19);
    digits += static_cast<char>('1' + random() % 9);
    for (int i = 1; i < significant; ++i) digits += static_cast<char>('0' + random() % 10);

    // The separator somewhere in the digits, after them, before them, or nowhere.
    const auto length = static_cast<int>(digits.size());
    const int separatorAt = static_cast<int>(random() % (length + 2)) - 1;  // -1: none
    const int fractionDigits = separatorAt < 0 ? 0 : length - separatorAt;
    const int power = static_cast<int>(random() % 55) - 27;
    const int exponent = power + fractionDigits;

    std::string mantissa = digits;
    if (separatorAt >= 0) mantissa.insert(static_cast<std::size_t>(separatorAt), ",");
    std::string text = (random() % 3 == 0 ? "-" : random() % 2 == 0 ? "+" : "") + mantissa;
    if (exponent != 0 || random() % 4 == 0) {
        text += random() % 2 == 0 ? "E" : "e";
        text += std::to_string(exponent);
    }
    std::string point = text;
    for (char& c : point)
        if (c == ',') c = '.';
    return {text, point};
}

TEST(ReadingDifferential, AgreesWithStrtoldWhereReadingIsExact) {
    test::SeparatorScope separator(',');
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    ASSERT_NE(c, static_cast<locale_t>(0));
    std::mt19937_64 random(6);
    const long count = test::DifferentialCount(100000);
    long mismatches = 0;
    for (long i = 0; i < count; ++i) {
        const ExactText text = RandomExactText(random);
        const std::string ours = test::HexOf(TextToNumber(text.withComma));
        const std::string theirs = test::HexOf(strtold_l(text.withPoint.c_str(), nullptr, c));
        if (ours != theirs && ++mismatches <= 10)
            ADD_FAILURE() << "'" << text.withComma << "': " << ours << " where strtold gives " << theirs;
    }
    EXPECT_EQ(mismatches, 0);
    freelocale(c);
}

}  // namespace
}  // namespace kvento
