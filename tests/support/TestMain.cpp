// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "FloatEnvironment.h"

// Every test runs in the program's arithmetic environment.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kvento::SetArithmeticEnvironment();
    return RUN_ALL_TESTS();
}
