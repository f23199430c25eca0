// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "ExtendedHex.h"
#include "FloatEnvironment.h"
#include "MessageOf.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "SeparatorScope.h"
#include "Vectors.h"

namespace kvento {
namespace {

using test::ExtendedFromHex;
using test::HexOf;
using test::SeparatorScope;

struct ReadCase {
    const char* text;
    const char* bits;  // the expected value, or nullptr for a rejected text
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ReadingWithComma : public testing::TestWithParam<ReadCase> {
protected:
    SeparatorScope separator_{','};
};

TEST_P(ReadingWithComma, GivesTheValueOrRejects) {
    const ReadCase& c = GetParam();
    if (c.bits == nullptr) {
        EXPECT_THROW(TextToNumber(c.text), EConvertError) << "'" << c.text << "'";
    } else {
        EXPECT_EQ(HexOf(TextToNumber(c.text)), c.bits) << "'" << c.text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingWithComma, testing::Values(
    ReadCase{"2,5", "4000A000000000000000"},
    ReadCase{"  -2,5  ", "C000A000000000000000"},        // spaces skipped on both sides
    ReadCase{"+,5", "3FFE8000000000000000"},             // no integer digits
    ReadCase{"5,", "4001A000000000000000"},              // no fraction digits
    ReadCase{"007", "4001E000000000000000"},
    ReadCase{"1e3", "4008FA00000000000000"},
    ReadCase{"1E+3", "4008FA00000000000000"},
    ReadCase{"1E+03", "4008FA00000000000000"},
    ReadCase{"1E", "3FFF8000000000000000"},              // an exponent without digits is 0
    ReadCase{"1E+", "3FFF8000000000000000"},
    ReadCase{"1E-", "3FFF8000000000000000"},
    ReadCase{",", "00000000000000000000"},               // a separator alone reads as 0
    ReadCase{"-,", "80000000000000000000"},              // negative zero
    ReadCase{"-0", "80000000000000000000"},
    ReadCase{"1E500", "467BF9B2FF649B8695D7"},
    ReadCase{"1E0500", "467BF9B2FF649B8695D7"},          // the digit that reaches 500 is the last
    ReadCase{"1E-4932", "0000261247C8F29357F0"},         // a denormal
    ReadCase{"1E-4999", "00000000000000000000"},
    ReadCase{"1,18973149535724E4932", nullptr},          // just past the largest value
    ReadCase{"1E4933", nullptr},
    ReadCase{"1E4999", nullptr},
    ReadCase{"1E5000", nullptr},                         // exponent digits stop at 500, "0" is left
    ReadCase{"2.5", nullptr},                            // "." is not the separator
    ReadCase{"1 000", nullptr},
    ReadCase{"1,000,5", nullptr},
    ReadCase{"1E 5", nullptr},
    ReadCase{"5 x", nullptr},
    ReadCase{"", nullptr},
    ReadCase{"   ", nullptr},
    ReadCase{"+", nullptr},
    ReadCase{"-", nullptr},
    ReadCase{"E5", nullptr},
    ReadCase{"e", nullptr},
    ReadCase{"\t5", nullptr},                            // only spaces are skipped
    ReadCase{"5\t", nullptr},
    ReadCase{"INF", nullptr},
    ReadCase{"NAN", nullptr},
    ReadCase{"--5", nullptr},
    ReadCase{"\xD0\xA1", nullptr},                       // a Cyrillic letter
    ReadCase{"1\xFF", nullptr}                           // a byte that is no UTF-8
));

TEST(Reading, LargestValueIsAcceptedAndWrittenBackUnchanged) {
    SeparatorScope separator(',');
    EXPECT_EQ(NumberToText(TextToNumber("1,18973149535723E4932")), "1,18973149535723E4932");
    EXPECT_EQ(NumberToText(TextToNumber("1E-4931")), "1E-4931");
    EXPECT_EQ(NumberToText(TextToNumber("1E-4932")), "0");  // a denormal is written "0"
}

TEST(Reading, TheMessageCarriesTheWholeTextAsPassed) {
    SeparatorScope separator(',');
    using test::MessageOf;
    EXPECT_EQ(MessageOf<EConvertError>([] { TextToNumber(""); }), "'' is not a valid floating point value");
    EXPECT_EQ(MessageOf<EConvertError>([] { TextToNumber("2.5"); }), "'2.5' is not a valid floating point value");
    EXPECT_EQ(MessageOf<EConvertError>([] { TextToNumber(" x "); }), "' x ' is not a valid floating point value");

    const std::string huge(1 << 20, '7');  // a megabyte of digits overflows
    EXPECT_EQ(MessageOf<EConvertError>([&] { TextToNumber(huge + "x"); }),
              "'" + huge + "x' is not a valid floating point value");
}

// The message used to be kept as a C string, which ended it at the first NUL byte of a
// pasted text.
TEST(Reading, RegressionMessageWasCutAtANulByte) {
    SeparatorScope separator(',');
    const std::string withNul("1\0002", 3);
    EXPECT_EQ(test::MessageOf<EConvertError>([&] { TextToNumber(withNul); }),
              "'" + withNul + "' is not a valid floating point value");
}

// A digit string longer than 19 digits leaves the exact accumulator for extended.
TEST(Reading, LongDigitStringsAccumulateInExtended) {
    SeparatorScope separator(',');
    EXPECT_EQ(HexOf(TextToNumber("18446744073709551615")), "403EFFFFFFFFFFFFFFFF");  // 2^64 - 1, exact
    EXPECT_EQ(HexOf(TextToNumber("18446744073709551617")), "403F8000000000000000");  // rounds to 2^64
    // Many fraction digits: the accumulator is scaled down by a power beyond -5120.
    EXPECT_EQ(HexOf(TextToNumber("0," + std::string(5200, '0') + "1")), "00000000000000000000");
}

// More than 4932 significant fraction digits overflow the accumulator, and a power of
// ten beyond -5120 used to scale it to 0: the text read as 0 and left the overflow flag
// set for the next step to fail on. Found by fuzzing with inputs of 64 KB.
TEST(Reading, RegressionAnOverflowedAccumulatorWasScaledToZero) {
    SeparatorScope separator(',');
    const std::string text = "0," + std::string(5200, '9');
    EXPECT_EQ(test::MessageOf<EConvertError>([&] { TextToNumber(text); }),
              "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(detail::ExceptionFlags() & detail::kErrorFlags, 0u);
    EXPECT_EQ(HexOf(ExtendedSum(1.0L, 1.0L)), "40008000000000000000");
}

TEST(Reading, TheSeparatorDecides) {
    {
        SeparatorScope separator('.');
        EXPECT_EQ(HexOf(TextToNumber("2.5")), "4000A000000000000000");
        EXPECT_THROW(TextToNumber("2,5"), EConvertError);
    }
    {
        SeparatorScope separator(',');
        EXPECT_EQ(HexOf(TextToNumber("2,5")), "4000A000000000000000");
        EXPECT_THROW(TextToNumber("2.5"), EConvertError);
    }
}

TEST(Reading, SharedVectors) {
    const auto lines = test::ReadVectors("read.tsv");
    ASSERT_GT(lines.size(), 4000u);
    for (const auto& line : lines) {
        ASSERT_EQ(line.fields.size(), 3u) << "line " << line.lineNumber;
        const std::string& text = line.fields[0];
        ASSERT_EQ(line.fields[1].size(), 1u) << "line " << line.lineNumber;
        SeparatorScope separator(line.fields[1][0]);
        if (line.fields[2] == "invalid") {
            EXPECT_THROW(TextToNumber(text), EConvertError) << "line " << line.lineNumber << ": '" << text << "'";
        } else {
            long double value = 0;
            EXPECT_NO_THROW(value = TextToNumber(text)) << "line " << line.lineNumber << ": '" << text << "'";
            EXPECT_EQ(HexOf(value), line.fields[2]) << "line " << line.lineNumber << ": '" << text << "'";
        }
    }
}

}  // namespace
}  // namespace kvento
