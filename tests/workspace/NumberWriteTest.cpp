// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "ExtendedHex.h"
#include "FloatEnvironment.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "SeparatorScope.h"
#include "Vectors.h"

namespace kvento {
namespace {

using test::ExtendedFromHex;
using test::SeparatorScope;

struct WriteCase {
    const char* name;
    long double value;
    const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WritingWithComma : public testing::TestWithParam<WriteCase> {
protected:
    SeparatorScope separator_{','};
};

TEST_P(WritingWithComma, GivesTheText) {
    EXPECT_EQ(NumberToText(GetParam().value), GetParam().text) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, WritingWithComma, testing::Values(
    // Zeros of both signs and denormals have exponent field 0.
    WriteCase{"zero", ExtendedFromHex("00000000000000000000"), "0"},
    WriteCase{"negative zero", ExtendedFromHex("80000000000000000000"), "0"},
    WriteCase{"smallest denormal", ExtendedFromHex("00000000000000000001"), "0"},
    WriteCase{"largest denormal", ExtendedFromHex("00007FFFFFFFFFFFFFFF"), "0"},
    WriteCase{"one", ExtendedFromHex("3FFF8000000000000000"), "1"},
    WriteCase{"-2.5", ExtendedFromHex("C000A000000000000000"), "-2,5"},
    WriteCase{"0.5", ExtendedFromHex("3FFE8000000000000000"), "0,5"},
    WriteCase{"100", ExtendedFromHex("4005C800000000000000"), "100"},
    // The values nearest to the decimals named, rounded to 64 bits to nearest (worked
    // out apart from the program), at the edges of fixed notation.
    WriteCase{"10^14", ExtendedFromHex("402DB5E620F480000000"), "100000000000000"},
    WriteCase{"123456789012345", ExtendedFromHex("402DE0910C1BBEF20000"), "123456789012345"},
    WriteCase{"999999999999999.4", ExtendedFromHex("4030E35FA9319FFFD99A"), "999999999999999"},
    WriteCase{"999999999999999.5", ExtendedFromHex("4030E35FA9319FFFE000"), "1E15"},  // the carry runs past D1
    WriteCase{"10^15", ExtendedFromHex("4030E35FA931A0000000"), "1E15"},
    WriteCase{"1234567890123456", ExtendedFromHex("40318C5AA79157580000"), "1,23456789012346E15"},
    WriteCase{"123456789012345678", ExtendedFromHex("4037DB4DA5D31879A700"), "1,23456789012346E17"},
    WriteCase{"1.5E300", ExtendedFromHex("43E48F596B3002C1A5E2"), "1,5E300"},
    WriteCase{"0.1", ExtendedFromHex("3FFBCCCCCCCCCCCCCCCD"), "0,1"},
    // Values held as single show their binary digits.
    WriteCase{"0.1 in single", ExtendedFromHex("3FFBCCCCCD0000000000"), "0,100000001490116"},
    WriteCase{"0.3 in single", ExtendedFromHex("3FFD99999A0000000000"), "0,300000011920929"},
    WriteCase{"1/3", ExtendedFromHex("3FFDAAAAAAAAAAAAAAAB"), "0,333333333333333"},
    WriteCase{"2/3", ExtendedFromHex("3FFEAAAAAAAAAAAAAAAB"), "0,666666666666667"},
    WriteCase{"-1/3", ExtendedFromHex("BFFDAAAAAAAAAAAAAAAB"), "-0,333333333333333"},
    // Down to 0.0001 in fixed notation, below that scientific.
    WriteCase{"0.0001", ExtendedFromHex("3FF1D1B71758E219652C"), "0,0001"},
    WriteCase{"0.00012345", ExtendedFromHex("3FF281725B672EE3425A"), "0,00012345"},
    WriteCase{"-0.000123", ExtendedFromHex("BFF280F98FA376922D95"), "-0,000123"},
    WriteCase{"0.000099999", ExtendedFromHex("3FF1D1B68DE882D82E77"), "9,9999E-5"},
    WriteCase{"0.00009999999999999999", ExtendedFromHex("3FF1D1B71758E2195F45"), "0,0001"},
    WriteCase{"0.00001", ExtendedFromHex("3FEEA7C5AC471B478423"), "1E-5"},
    WriteCase{"-10^-300", ExtendedFromHex("BC1AAB70FE17C79AC6CA"), "-1E-300"},
    // The 18-digit step rounds ties to even, then the 15-digit step half up.
    WriteCase{"double nearest 1.239405194476495", ExtendedFromHex("3FFF9EA4D4546270C000"), "1,2394051944765"},
    // Here the exponent estimate is one too large, and the mantissa starts with 0.
    WriteCase{"2^-681", ExtendedFromHex("3D568000000000000000"), "0,99671949510976E-205"},
    WriteCase{"smallest normal", ExtendedFromHex("00018000000000000000"), "3,36210314311209E-4932"},
    WriteCase{"largest finite", ExtendedFromHex("7FFEFFFFFFFFFFFFFFFF"), "1,18973149535723E4932"},
    WriteCase{"infinity", ExtendedFromHex("7FFF8000000000000000"), "INF"},
    WriteCase{"negative infinity", ExtendedFromHex("FFFF8000000000000000"), "-INF"},
    WriteCase{"quiet NaN", ExtendedFromHex("7FFFC000000000000000"), "NAN"},
    WriteCase{"negative NaN", ExtendedFromHex("FFFFC000000000000000"), "NAN"},
    WriteCase{"signalling NaN", ExtendedFromHex("7FFF8000000000000001"), "NAN"}
));

TEST(Writing, SeparatorIsTheCurrentOne) {
    SeparatorScope separator('.');
    EXPECT_EQ(NumberToText(ExtendedFromHex("C000A000000000000000")), "-2.5");
    EXPECT_EQ(NumberToText(ExtendedFromHex("3D568000000000000000")), "0.99671949510976E-205");
}

// A value written and read back is the value of its 15-digit text, not the value written.
TEST(Writing, ReadingBackGivesTheValueOfTheText) {
    SeparatorScope separator(',');
    const long double third = ExtendedFromHex("3FFDAAAAAAAAAAAAAAAB");
    EXPECT_EQ(TextToNumber(NumberToText(third)), TextToNumber("0,333333333333333"));
    EXPECT_NE(TextToNumber(NumberToText(third)), third);
}

// The bit patterns that no arithmetic produces. The x87 unit takes an exponent field
// between 0 and all ones without the integer bit (an unnormal) as an unsupported
// format: the scaling is an invalid operation whose result is the default NaN, which
// the rounding to an integer saturates at 2^64 - 1 = 18446744073709551615. Two
// divisions by ten and the 15-digit rounding make that 184467440737096, with the power
// of ten two above the one the exponent field estimates. The other patterns get their
// text before any arithmetic.
struct PatternCase {
    const char* hex;
    const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.hex; }

class WritingPatternsNoArithmeticProduces : public testing::TestWithParam<PatternCase> {
protected:
    SeparatorScope separator_{','};
};

// The invalid operation of an unnormal must not reach the next checked step.
TEST_P(WritingPatternsNoArithmeticProduces, GivesTheTextAndLeavesNoErrorFlag) {
    ClearErrorFlags();
    EXPECT_EQ(NumberToText(ExtendedFromHex(GetParam().hex)), GetParam().text);
    EXPECT_EQ(detail::ExceptionFlags() & detail::kErrorFlags, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, WritingPatternsNoArithmeticProduces, testing::Values(
    // Unnormal zero: no significand bit at all, an unnormal all the same; exponent field
    // 3FFF estimates 10^1, so the text has three places before the separator.
    PatternCase{"3FFF0000000000000000", "184,467440737096"},
    // Unnormal: its significand plays no part, only its exponent field does.
    PatternCase{"3FFF4000000000000000", "184,467440737096"},
    // The sign is taken from the bits, not from the NaN.
    PatternCase{"BFFF4000000000000000", "-184,467440737096"},
    // Unnormal near the top: the estimate 10^4932 becomes 10^4934.
    PatternCase{"7FFE0000000000000001", "1,84467440737096E4933"},
    // Unnormal at the bottom: the estimate 10^-4931 becomes 10^-4929.
    PatternCase{"00010000000000000001", "1,84467440737096E-4930"},
    // Pseudo-denormal: exponent field 0 gives "0", as for every denormal.
    PatternCase{"00008000000000000000", "0"},
    // Pseudo-infinity: exponent all ones and no fraction bit, so it is no NaN.
    PatternCase{"7FFF0000000000000000", "INF"},
    // Pseudo-NaN: a NaN needs the integer bit as well as a fraction bit, so without it
    // the pattern is written as an infinity, with its sign.
    PatternCase{"7FFF4000000000000000", "INF"},
    PatternCase{"FFFF4000000000000000", "-INF"}
));

TEST(Writing, SharedVectors) {
    const auto lines = test::ReadVectors("write.tsv");
    ASSERT_GT(lines.size(), 3900u);
    for (const auto& line : lines) {
        ASSERT_EQ(line.fields.size(), 3u) << "line " << line.lineNumber;
        ASSERT_EQ(line.fields[1].size(), 1u) << "line " << line.lineNumber;
        SeparatorScope separator(line.fields[1][0]);
        EXPECT_EQ(NumberToText(ExtendedFromHex(line.fields[0])), line.fields[2]) << "line " << line.lineNumber;
    }
}

// Writing a value, reading its text and writing again gives the same text, for
// magnitudes from 1E-200 up to 1E4900. Below 1E-205 the exponent estimate can be one
// too large, and near the smallest normal a text reads back as a denormal, so the
// property is not claimed there.
TEST(Writing, TextsSurviveAReadBack) {
    SeparatorScope separator(',');
    std::mt19937_64 random(20261222);
    const long double low = ExtendedFromHex("3D66C3F490AA77BD60FD");   // 1E-200
    const long double high = ExtendedFromHex("7F94AE9204275937A4C1");  // 1E4900
    int checked = 0;
    while (checked < 200000) {
        // Random exponent field and significand cover the range evenly by magnitude.
        const auto exponentField = static_cast<std::uint16_t>(kExponentBias - 670 + random() % (16283 + 670));
        const std::uint64_t significand = random() | kIntegerBit;
        long double value = ExtendedFromBits(exponentField, significand);
        if (value < low || value > high) continue;
        if (random() & 1) value = -value;
        const std::string text = NumberToText(value);
        ASSERT_EQ(NumberToText(TextToNumber(text)), text) << test::HexOf(value);
        ++checked;
    }
}

}  // namespace
}  // namespace kvento
