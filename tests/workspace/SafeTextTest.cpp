// SPDX-License-Identifier: GPL-3.0-or-later
// A message's safe text: its visible form, and above 4096 characters of it only its
// two ends, as kvento-solve writes its errors and the view of the steps shows them.

#include <gtest/gtest.h>

#include <string>

#include "CutTexts.h"
#include "SafeText.h"

namespace kvento {
namespace {

using test::Joiner;
using test::Repeated;

const std::string kReplacement = "\uFFFD";

struct BoundCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class SafeTextOf : public testing::TestWithParam<BoundCase> {};

TEST_P(SafeTextOf, TheMessage) { EXPECT_EQ(SafeText(GetParam().text), GetParam().shown); }

// The characters are those of the visible form, one for each character of the text:
// a whole UTF-8 sequence, or a byte that starts none.
INSTANTIATE_TEST_SUITE_P(Table, SafeTextOf, testing::Values(
    BoundCase{"a short message as it is", "'x' is not a valid floating point value.",
              "'x' is not a valid floating point value."},
    BoundCase{"a short message in its visible form", "'1\x1b[2K\x01\xff'", "'1\u241B[2K\u2401\uFFFD'"},
    BoundCase{"exactly 4096 characters, whole", std::string(4096, 'x'), std::string(4096, 'x')},
    BoundCase{"4097 characters, one left out", std::string(2048, 'a') + "m" + std::string(2048, 'z'),
              std::string(2048, 'a') + Joiner(1) + std::string(2048, 'z')},
    BoundCase{"a megabyte", "'" + std::string(1 << 20, '7') + "'",
              "'" + std::string(2047, '7') + Joiner((1 << 20) + 2 - 4096) + std::string(2047, '7') + "'"},
    // Counted in characters, not bytes: 8192 bytes of Cyrillic are 4096 characters.
    BoundCase{"4096 two-byte characters, whole", Repeated("Ж", 4096), Repeated("Ж", 4096)},
    BoundCase{"4097 two-byte characters cut between them", Repeated("Ж", 4097),
              Repeated("Ж", 2048) + Joiner(1) + Repeated("Ж", 2048)},
    // A four-byte sequence either side of each cut stays whole.
    BoundCase{"four-byte characters at the cuts",
              std::string(2047, 'a') + "𝄞" + "𝄞" + std::string(100, 'm') + "𝄞" + "𝄞" + std::string(2047, 'z'),
              std::string(2047, 'a') + "𝄞" + Joiner(102) + "𝄞" + std::string(2047, 'z')},
    // Three bytes that start no character are three characters, each shown as U+FFFD.
    BoundCase{"a character cut short at the cut", std::string(2046, 'a') + "\xf0\x9f\x98" + std::string(2049, 'z'),
              std::string(2046, 'a') + kReplacement + kReplacement + Joiner(2) + std::string(2048, 'z')},
    // The visible form is longer in bytes; the count is the same.
    BoundCase{"4096 invalid bytes, whole", std::string(4096, '\xff'), Repeated(kReplacement, 4096)},
    BoundCase{"4097 invalid bytes", std::string(4097, '\xff'),
              Repeated(kReplacement, 2048) + Joiner(1) + Repeated(kReplacement, 2048)},
    BoundCase{"control characters at both ends", std::string(4097, '\x1b'),
              Repeated("\u241B", 2048) + Joiner(1) + Repeated("\u241B", 2048)}
));

// A text and an ending shown as one without being joined: the same as the two joined,
// on both sides of the cut and with sequences cut short where the ending begins.
TEST(SafeTextWithAnEnding, IsTheSafeTextOfTheTwoJoined) {
    const std::string texts[] = {
        "",
        "Floating point overflow",
        std::string(4095, 'a'),
        std::string(4096, 'a'),
        std::string(2048, 'a') + std::string(2047, 'z'),
        std::string(5000, 'm') + "\xf0\x9f\x98",
        Repeated("Ж", 3000) + std::string(2000, '\x1b'),
        "'" + std::string(1 << 16, '7') + "x'",
    };
    for (const std::string& text : texts)
        for (const std::string ending : {"", ".", "!?", "\x01"})
            EXPECT_EQ(SafeText(text, ending), SafeText(text + ending)) << text.size() << " bytes, ending " << ending;
}

}  // namespace
}  // namespace kvento
