// SPDX-License-Identifier: GPL-3.0-or-later
// Reading against the C library wherever the reading rule is exact by construction:
// at most 19 digits from the first non-zero digit to the last (trailing zeros
// included, since they enter the accumulator too) and a power of ten of at most 27 in
// magnitude, so that the value is one rounding of the exact decimal, which strtold
// gives too. And reading against the byte-by-byte scan that states the rule, on texts
// of every shape, valid or not, wherever they lie in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "DifferentialCount.h"
#include "Errors.h"
#include "ExtendedHex.h"
#include "NumberRead.h"
#include "PageEdges.h"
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

// The pieces of number texts, each left out, repeated or replaced now and then, so that
// the shapes that are just not numbers come up as often as those that are.
std::string RandomNumberLikeText(std::mt19937_64& random, char separator) {
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto digits = [&](int most) {
        std::string run;
        // Zeros often: leading zeros and zero values are where counting goes wrong.
        for (int i = static_cast<int>(random() % (most + 1)); i > 0; --i)
            run += chance(30) ? '0' : static_cast<char>('1' + random() % 9);
        return run;
    };
    const auto sign = [&] { return chance(50) ? "" : chance(60) ? "-" : "+"; };
    std::string text;
    if (chance(4)) text += std::string(1 + random() % 2, ' ');
    text += sign();
    if (chance(2)) text += sign();
    text += digits(chance(50) ? 3 : 20);
    if (chance(75)) text += chance(96) ? separator : separator == ',' ? '.' : ',';
    if (chance(2)) text += separator;
    text += digits(chance(40) ? 3 : 20);
    if (chance(45)) {
        text += chance(50) ? 'E' : 'e';
        text += sign();
        text += chance(20) ? "00" : "";
        text += digits(chance(85) ? 3 : 6);
    }
    if (chance(4)) text += std::string(1 + random() % 2, ' ');
    if (chance(5) && !text.empty()) {
        static constexpr char kBytes[] = " +-.,;Ee09x\0\xFF";
        text[random() % text.size()] = kBytes[random() % (sizeof kBytes - 1)];
    }
    return text;
}

// The value's bits, or the message it is rejected with.
std::string Outcome(long double (*read)(std::string_view), std::string_view text) {
    try {
        return test::HexOf(read(text));
    } catch (const EConvertError& error) {
        return "rejected: " + error.Message();
    }
}

TEST(ReadingDifferential, AgreesWithTheScanOnTextsOfEveryShape) {
    test::PageEdges edges;
    long mismatches = 0;
    for (const char separator : {',', '.'}) {
        test::SeparatorScope scope(separator);
        std::mt19937_64 random(separator);
        const long count = test::DifferentialCount(100000);
        for (long i = 0; i < count; ++i) {
            const std::string text = RandomNumberLikeText(random, separator);
            const std::string expected = Outcome(detail::ReadNumberByScan, text);
            // Where a text lies decides whether the bytes around it can be loaded.
            const std::size_t gap = random() % 40;
            for (const std::string_view placed :
                 {std::string_view(text), edges.AtStart(text, gap), edges.AtEnd(text, gap)}) {
                const std::string ours = Outcome(TextToNumber, placed);
                if (ours != expected && ++mismatches <= 10)
                    ADD_FAILURE() << "'" << text << "': " << ours << " where the scan gives " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Every length of text up to beyond the longest read whole, at every distance from the
// start and from the end of readable memory: a load beyond it would fault.
TEST(ReadingDifferential, AgreesWithTheScanAgainstTheEdgesOfMemory) {
    test::SeparatorScope scope(',');
    test::PageEdges edges;
    long mismatches = 0;
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string digits(length, '7');
        // Shapes that end the mantissa, or the text, at its last byte or near it.
        std::vector<std::string> texts = {digits, "-" + digits, digits.substr(1) + "E",
                                          digits.substr(length > 1 ? 2 : 1) + "E+", "0," + digits, digits.substr(1) + ","};
        for (std::string& text : texts) text.resize(std::min(text.size(), length), '7');
        for (const std::string& text : texts)
            for (std::size_t gap = 0; gap <= 40; ++gap)
                for (const std::string_view placed : {edges.AtStart(text, gap), edges.AtEnd(text, gap)}) {
                    const std::string ours = Outcome(TextToNumber, placed);
                    const std::string expected = Outcome(detail::ReadNumberByScan, text);
                    if (ours != expected && ++mismatches <= 10)
                        ADD_FAILURE() << "'" << text << "' " << gap << " bytes from an edge: " << ours
                                      << " where the scan gives " << expected;
                }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kvento
