// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ExactPowers.h"
#include "ExtendedHex.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

using test::BigUnsigned;
using test::HexOf;

// Every table factor is the exact power of ten rounded once to extended.
TEST(PowersOfTen, EveryFactorIsTheExactPowerRoundedToNearest) {
    std::vector<int> exponents;
    for (int k = 0; k < 32; ++k) exponents.push_back(k);
    for (int k = 32; k <= 480; k += 32) exponents.push_back(k);
    for (int k = 512; k <= 4608; k += 512) exponents.push_back(k);

    BigUnsigned power(1);
    int reached = 0;
    for (const int k : exponents) {
        for (; reached < k; ++reached) power.MultiplyBy(10);
        EXPECT_EQ(HexOf(PowerOfTenFactor(k)), HexOf(test::RoundToExtended(power))) << "10^" << k;
    }
}

// The factors up to 10^27 are exact, so these products are too.
TEST(PowersOfTen, SmallPowersAreExact) {
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 27), 1e27L);
    EXPECT_EQ(ScaleByPowerOfTen(3.0L, 5), 300000.0L);
    EXPECT_EQ(ScaleByPowerOfTen(300000.0L, -5), 3.0L);
}

TEST(PowersOfTen, BoundsGiveInfinityAndZero) {
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 5120), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(HexOf(ScaleByPowerOfTen(1.0L, -5120)), "00000000000000000000");
    // 5119 = 512*9 + 32*15 + 31: every table takes part, and the product overflows.
    EXPECT_EQ(ScaleByPowerOfTen(1.0L, 5119), std::numeric_limits<long double>::infinity());
}

}  // namespace
}  // namespace kvento
