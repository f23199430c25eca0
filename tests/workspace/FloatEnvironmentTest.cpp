// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "Errors.h"
#include "ExtendedHex.h"
#include "FloatEnvironment.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "SeparatorScope.h"

namespace kvento {
namespace {

using test::ExtendedFromHex;
using test::HexOf;
using test::SeparatorScope;

const long double kLargest = ExtendedFromHex("7FFEFFFFFFFFFFFFFFFF");

// The optimiser sees constant operands; the checked steps must still raise.
TEST(CheckedArithmetic, ErrorsOfTheEnvironment) {
    EXPECT_THROW(ExtendedProduct(kLargest, 2.0L), EOverflow);
    EXPECT_THROW(ExtendedSum(kLargest, kLargest), EOverflow);
    EXPECT_THROW(ExtendedDifference(-kLargest, kLargest), EOverflow);
    EXPECT_THROW(ExtendedQuotient(kLargest, 0.5L), EOverflow);
    EXPECT_THROW(ExtendedQuotient(1.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(ExtendedQuotient(-1.0L, -0.0L), EZeroDivide);
    EXPECT_THROW(ExtendedQuotient(0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(ExtendedQuotient(-0.0L, 0.0L), EInvalidOp);
}

TEST(CheckedArithmetic, MessagesOfTheErrors) {
    EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
    EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
}

// Underflow, denormal results and inexact results are no errors.
TEST(CheckedArithmetic, UnderflowIsSilent) {
    const long double smallestNormal = ExtendedFromHex("00018000000000000000");
    EXPECT_EQ(HexOf(ExtendedQuotient(smallestNormal, 2.0L)), "00004000000000000000");
    EXPECT_EQ(HexOf(ExtendedProduct(smallestNormal, smallestNormal)), "00000000000000000000");
    EXPECT_EQ(RoundToSingle(smallestNormal), 0.0f);
    EXPECT_EQ(HexOf(ExtendedQuotient(1.0L, 3.0L)), "3FFDAAAAAAAAAAAAAAAB");
}

// The single store overflows from 2^128 - 2^103 on, where rounding to nearest would
// go past the largest single; just below it rounds down to that largest value.
TEST(CheckedArithmetic, SingleRangeEdge) {
    const long double overflowEdge = ExtendedFromHex("407EFFFFFF8000000000");  // 2^128 - 2^103
    const long double justBelow = ExtendedFromHex("407EFFFFFF7FFFFFFFFF");
    EXPECT_EQ(RoundToSingle(justBelow), std::numeric_limits<float>::max());
    EXPECT_THROW(RoundToSingle(overflowEdge), EOverflow);
    EXPECT_THROW(RoundToSingle(-overflowEdge), EOverflow);
    EXPECT_EQ(RoundToSingle(ExtendedFromHex("40178000008000000000")), 16777216.0f);  // 16777217, a tie, goes even
}

TEST(CheckedArithmetic, DoubleRangeEdge) {
    const long double overflowEdge = ExtendedFromHex("43FEFFFFFFFFFFFFFC00");  // 2^1024 - 2^970
    const long double justBelow = ExtendedFromHex("43FEFFFFFFFFFFFFFBFF");
    EXPECT_EQ(RoundToDouble(justBelow), std::numeric_limits<double>::max());
    EXPECT_THROW(RoundToDouble(overflowEdge), EOverflow);
}

// An error leaves the flags clear, so the next step starts as at start-up.
TEST(CheckedArithmetic, AnErrorLeavesTheFlagsClear) {
    EXPECT_THROW(ExtendedQuotient(1.0L, 0.0L), EZeroDivide);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(ExtendedProduct(2.0L, 3.0L), 6.0L);
}

// Conversions that overflow or meet a bit pattern no arithmetic produces leave no
// error flag behind for the next step to misreport.
TEST(CheckedArithmetic, ConversionsLeaveNoErrorFlag) {
    SeparatorScope separator(',');
    EXPECT_THROW(TextToNumber("1E4999"), EConvertError);            // the scaling overflows
    EXPECT_EQ(ExtendedSum(1.0L, 2.0L), 3.0L);
    EXPECT_THROW(TextToNumber(std::string(5000, '9')), EConvertError);  // the accumulator overflows
    EXPECT_EQ(ExtendedSum(1.0L, 2.0L), 3.0L);
    NumberToText(ExtendedFromHex("3FFF4000000000000000"));  // an unnormal: an invalid operation
    EXPECT_EQ(ExtendedProduct(2.0L, 3.0L), 6.0L);
}

// Arithmetic of other code can leave flags too; clearing them once puts things right.
TEST(CheckedArithmetic, ClearingErrorFlagsLeftByOtherCode) {
    volatile long double largest = kLargest;
    volatile long double unchecked = largest * 2.0L;  // sets the overflow flag unchecked
    (void)unchecked;
    ClearErrorFlags();
    EXPECT_EQ(ExtendedSum(1.0L, 2.0L), 3.0L);
}

TEST(ArithmeticEnvironment, SixtyFourBitSignificandAndRoundingToNearest) {
    SetArithmeticEnvironment();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    EXPECT_EQ(controlWord & 0x0F3F, 0x033F);
    // 1 + 2^-63 survives only with the full 64-bit significand.
    const long double tiny = ExtendedFromHex("3FC08000000000000000");
    EXPECT_EQ(HexOf(ExtendedSum(1.0L, tiny)), "3FFF8000000000000001");
}

}  // namespace
}  // namespace kvento
