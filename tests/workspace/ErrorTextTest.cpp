// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ErrorText.h"

namespace kvento {
namespace {

// The final-period rule on the message's last byte, taken unsigned; the error box and
// kvento-solve both show what it gives.
TEST(ErrorBoxText, APeriodAfterCharactersBeyondThePeriod) {
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("ends in 7"), "ends in 7.");
    EXPECT_EQ(ErrorBoxText("ends in/"), "ends in/.");  // the first byte after "."
    EXPECT_EQ(ErrorBoxText("ends in:"), "ends in:.");
    EXPECT_EQ(ErrorBoxText("ends in?"), "ends in?.");
    EXPECT_EQ(ErrorBoxText("Сумма"), "Сумма.");  // a Cyrillic letter counts as greater
    EXPECT_EQ(ErrorBoxText("a\xFF"), "a\xFF.");  // a byte that starts no character counts by its value
}

TEST(ErrorBoxText, NoPeriodAfterThePeriodOrCharactersBeforeIt) {
    for (const char* message : {"Done.", "Stop!", "(x)", "'quoted'", "\"quoted\"", "space ",
                                "List index out of bounds (-1)",  // a grid's message for a negative index
                                "dash -",  // the last byte before "."
                                "a\x01",   // a control byte
                                ""})
        EXPECT_EQ(ErrorBoxText(message), message);
    // The whole message is looked at, not the part before a NUL byte.
    const std::string endsInNul("a\0", 2);
    EXPECT_EQ(ErrorBoxText(endsInNul), endsInNul);
}

}  // namespace
}  // namespace kvento
