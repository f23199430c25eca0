// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule for a shown message: the error box's period and the visible form for
// both, the whole message in a box and its two ends on a line.

#include <gtest/gtest.h>

#include <string>

#include "CutTexts.h"
#include "ShownMessage.h"

namespace kvento {
namespace {

using test::Joiner;

struct ShownCase {
    const char* name;
    std::string message;
    std::string box;
    std::string line;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownMessageOf : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownMessageOf, InABoxAndOnALine) {
    EXPECT_EQ(MessageForBox(GetParam().message), GetParam().box);
    EXPECT_EQ(MessageForLine(GetParam().message), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, ShownMessageOf, testing::Values(
    ShownCase{"a period after a letter", "Floating point overflow", "Floating point overflow.",
              "Floating point overflow."},
    ShownCase{"none after a period", "Out of memory.", "Out of memory.", "Out of memory."},
    // The period follows the message's last byte, ESC here, before it gets its picture.
    ShownCase{"the period comes before the visible form", "'\x1b", "'\u241B", "'\u241B"},
    ShownCase{"a control character's last byte takes none", "a\n", "a\u240A", "a\u240A"},
    // 4097 characters with the period: the line keeps its two ends, the box all of it.
    ShownCase{"a long message", std::string(2048, 'a') + std::string(2048, 'z'),
              std::string(2048, 'a') + std::string(2048, 'z') + ".",
              std::string(2048, 'a') + Joiner(1) + std::string(2047, 'z') + "."},
    ShownCase{"4095 characters and the period, whole", std::string(4095, 'a'), std::string(4095, 'a') + ".",
              std::string(4095, 'a') + "."},
    // The period ends the cut sequence: each of its bytes is a character of its own.
    ShownCase{"a sequence cut short before the period", "x\xE2\x82", "x\uFFFD\uFFFD.", "x\uFFFD\uFFFD."},
    ShownCase{"a long message ending in a byte that starts no character", std::string(4096, 'a') + "\xff",
              std::string(4096, 'a') + "\uFFFD.", std::string(2048, 'a') + Joiner(2) + std::string(2046, 'a') + "\uFFFD."}
));

}  // namespace
}  // namespace kvento
