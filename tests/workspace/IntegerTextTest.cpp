// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Errors.h"
#include "IntegerText.h"
#include "MessageOf.h"

namespace kvento {
namespace {

// Checks the conversion of text to 32-bit signed integers and back. Reading is driven by a table
// whose rows pair a text with its expected value or with nullopt; the parameterised test runs once
// per row and compares either the value or the whole error message. Writing, and rejecting a very
// long text, have plain tests of their own. Rows share no state, so their order is free.
struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;  // nullopt for a rejected text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IntegerCase; a failing row is then shown by its quoted text.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class ReadingIntegers : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadingIntegers, GivesTheValueOrRejects) {
    const IntegerCase& c = GetParam();
    // This asks whether a value is present, not whether it is nonzero: the row "0" holds 0 and
    // still goes to the else branch.
    if (!c.value) {
        // The match is exact, so spaces must come back too: "5 " has to give "'5 ' is not a valid
        // integer value".
        EXPECT_EQ(test::MessageOf<EConvertError>([&] { TextToInteger(c.text); }),
                  "'" + std::string(c.text) + "' is not a valid integer value");
    } else {
        EXPECT_EQ(TextToInteger(c.text), *c.value) << "'" << c.text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingIntegers, testing::Values(
    IntegerCase{"5", 5},
    IntegerCase{"  5", 5},                    // leading spaces are skipped
    IntegerCase{"+5", 5},
    IntegerCase{"007", 7},
    IntegerCase{"-5", -5},
    IntegerCase{"0", 0},
    IntegerCase{"-0", 0},
    // Every hexadecimal prefix.
    IntegerCase{"$1F", 31},
    IntegerCase{"$1f", 31},
    IntegerCase{"x1F", 31},
    IntegerCase{"X1F", 31},
    IntegerCase{"0x1F", 31},
    IntegerCase{"0X1f", 31},
    IntegerCase{"  $1F", 31},
    // The 32 bits are taken as signed; leading zeros cost nothing.
    IntegerCase{"$FFFFFFFF", -1},
    IntegerCase{"$0FFFFFFFF", -1},
    IntegerCase{"$80000000", -2147483647 - 1},
    IntegerCase{"$7FFFFFFF", 2147483647},
    IntegerCase{"2147483647", 2147483647},
    IntegerCase{"-2147483648", -2147483647 - 1},
    IntegerCase{"0002147483647", 2147483647},
    IntegerCase{"2147483648", std::nullopt},
    IntegerCase{"-2147483649", std::nullopt},
    IntegerCase{"21474836470", std::nullopt},   // caught before the last digit
    IntegerCase{"$100000000", std::nullopt},
    IntegerCase{"5 ", std::nullopt},            // a trailing space is not skipped
    IntegerCase{"- 5", std::nullopt},
    IntegerCase{"-$1F", std::nullopt},
    IntegerCase{"+$1F", std::nullopt},
    IntegerCase{"-0x1F", std::nullopt},
    IntegerCase{"", std::nullopt},
    IntegerCase{"   ", std::nullopt},
    IntegerCase{"+", std::nullopt},
    IntegerCase{"$", std::nullopt},
    IntegerCase{"0x", std::nullopt},
    IntegerCase{"x", std::nullopt},
    IntegerCase{"$1G", std::nullopt},
    IntegerCase{"1,0", std::nullopt},
    IntegerCase{"1.0", std::nullopt},
    IntegerCase{"1E2", std::nullopt},
    IntegerCase{"\t5", std::nullopt},
    IntegerCase{"\xD0\x9F", std::nullopt}       // a Cyrillic letter
));

TEST(WritingIntegers, PlainDecimalDigits) {
    EXPECT_EQ(IntegerToText(7), "7");
    EXPECT_EQ(IntegerToText(-10), "-10");
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(2147483647), "2147483647");
    EXPECT_EQ(IntegerToText(-2147483647 - 1), "-2147483648");  // its magnitude does not fit in 32 bits
}

TEST(ReadingIntegers, AMegabyteOfDigitsIsRejectedWithTheWholeText) {
    // Ten ones, 1111111111, still fit in 32 bits and the eleventh does not, yet the message must
    // quote all 1048576.
    const std::string huge(1 << 20, '1');
    EXPECT_EQ(test::MessageOf<EConvertError>([&] { TextToInteger(huge); }),
              "'" + huge + "' is not a valid integer value");
}

}  // namespace
}  // namespace kvento
