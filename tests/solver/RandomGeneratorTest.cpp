// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "RandomGenerator.h"

namespace kvento {
namespace {

TEST(RandomGenerator, FirstDrawsAfterStartUp) {
    RandomGenerator generator;
    EXPECT_EQ(generator.Draw(), 1410184549);
    EXPECT_EQ(generator.Draw(), 672584604);
    EXPECT_EQ(generator.Draw(), 1915668986);
}

TEST(RandomGenerator, FirstTenValuesOfFreeUnknowns) {
    RandomGenerator generator;
    std::vector<int> values;
    for (int i = 0; i < 10; ++i) values.push_back(generator.RandomBelow(20) - 10);
    EXPECT_EQ(values, (std::vector<int>{-1, -6, -4, -6, 2, -7, 6, 4, -4, -9}));
}

TEST(RandomGenerator, BelowZeroDrawsNothing) {
    RandomGenerator generator;
    EXPECT_EQ(generator.RandomBelow(0), 0);
    EXPECT_EQ(generator.Draw(), 1410184549);  // the state did not move
}

// Draws have their top bit cleared, so they are never negative, over many steps.
TEST(RandomGenerator, DrawsStayInRange) {
    RandomGenerator generator;
    for (int i = 0; i < 100000; ++i) {
        const int value = generator.RandomBelow(20);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 20);
    }
}

}  // namespace
}  // namespace kvento
