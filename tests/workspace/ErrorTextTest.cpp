#include <gtest/gtest.h>

#include "ErrorText.h"

namespace kvento {
namespace {

TEST(ErrorBoxText, APeriodAfterCharactersBeyondThePeriod) {
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("ends in 7"), "ends in 7.");
    EXPECT_EQ(ErrorBoxText("ends in:"), "ends in:.");
    EXPECT_EQ(ErrorBoxText("ends in?"), "ends in?.");
    EXPECT_EQ(ErrorBoxText("Сумма"), "Сумма.");  // a Cyrillic letter counts as greater
}

TEST(ErrorBoxText, NoPeriodAfterThePeriodOrCharactersBeforeIt) {
    for (const char* message : {"Done.", "Stop!", "(x)", "'quoted'", "\"quoted\"", "space ", "dash -", ""})
        EXPECT_EQ(ErrorBoxText(message), message);
}

}  // namespace
}  // namespace kvento
