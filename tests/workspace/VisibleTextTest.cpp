// SPDX-License-Identifier: GPL-3.0-or-later
// The visible form of a text, the one rule by which the error box and kvento-solve show
// what a message quotes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "VisibleText.h"

namespace kvento {
namespace {

using namespace std::string_literals;

struct VisibleCase {
    const char* name;
    std::string text;
    std::string visible;
};

void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }

class VisibleForm : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleForm, OfTheText) { EXPECT_EQ(VisibleText(GetParam().text), GetParam().visible); }

INSTANTIATE_TEST_SUITE_P(Table, VisibleForm, testing::Values(
    VisibleCase{"plain text stays", "'2,5' is not a valid integer value", "'2,5' is not a valid integer value"},
    VisibleCase{"nothing", "", ""},
    // The C0 controls get their pictures, NUL included: it neither ends nor vanishes.
    VisibleCase{"NUL", "1\0002"s, "1\u2400" "2"},
    VisibleCase{"the other C0 controls", "\x01\x07\t\n\r\x1b\x1f", "\u2401\u2407\u2409\u240A\u240D\u241B\u241F"},
    // What would rewrite a terminal: the escape byte, so the sequence, is shown.
    VisibleCase{"an escape sequence", "2\x1b[2K\x1b[1Afake", "2\u241B[2K\u241B[1Afake"},
    VisibleCase{"DEL", "a\x7f" "b", "a\u2421b"},
    VisibleCase{"space and tilde, either side of DEL, stay", " ~", " ~"},
    // The C1 controls have no pictures; U+009B is the terminal's one-byte escape.
    VisibleCase{"C1 controls", "\u0080\u0085\u009b\u009f", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    VisibleCase{"the first character after them stays", "\u00a0", "\u00a0"},
    // Each byte that starts no character is one character of its own.
    VisibleCase{"a byte that starts no character", "a\xff" "b", "a\uFFFDb"},
    VisibleCase{"a lone continuation byte", "a\x80" "b", "a\uFFFDb"},
    VisibleCase{"a character cut short", "a\xe2\x82" "b", "a\uFFFD\uFFFDb"},
    VisibleCase{"a four-byte character cut short at the end", "\xf0\x9f\x98", "\uFFFD\uFFFD\uFFFD"},
    VisibleCase{"a cut character followed by a whole one", "\xe2\x82\xe2\x82\xac", "\uFFFD\uFFFD\u20AC"},
    VisibleCase{"a surrogate", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
    VisibleCase{"beyond U+10FFFF", "\xf4\x90\x80\x80\xf5\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    // The edges of the valid ranges stay.
    VisibleCase{"the last before the surrogates and the first after", "\ud7ff\ue000", "\ud7ff\ue000"},
    VisibleCase{"the largest character", "\U0010FFFF", "\U0010FFFF"},
    VisibleCase{"the smallest three- and four-byte forms", "\u0800\U00010000", "\u0800\U00010000"},
    VisibleCase{"Cyrillic, the euro sign and a four-byte character", "Сумма € 𝄞", "Сумма € 𝄞"},
    // Only controls, format characters and invalid bytes change: a noncharacter stays.
    VisibleCase{"a noncharacter", "\uffff", "\uffff"},
    // The format characters show nothing, or reorder the line around them: "a" then a
    // right-to-left override would show "txt.exe" as "exe.txt".
    VisibleCase{"a byte-order mark and a zero width space", "a\ufeffb\u200bc", "a\uFFFDb\uFFFDc"},
    VisibleCase{"a right-to-left override", "a\u202etxt.exe", "a\uFFFDtxt.exe"},
    VisibleCase{"marks, isolates, the Arabic letter mark, a soft hyphen",
                "\u200e\u200f\u2066\u2069\u061c\u00ad", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    VisibleCase{"a four-byte tag", "x\U000E0041y", "x\uFFFDy"},
    // Their neighbours are letters and spaces of their own.
    VisibleCase{"neighbours of the format ranges", "\u200a\u2010\u2065\u2070\ufefe\U000E0080",
                "\u200a\u2010\u2065\u2070\ufefe\U000E0080"}
));

// The table of format characters against the Unicode data that Debian's unicode-data
// package installs: every Cf code point there, and no other.
TEST(VisibleForm, FormatCharactersAreThoseOfTheUnicodeData) {
    std::ifstream data("/usr/share/unicode/UnicodeData.txt");
    ASSERT_TRUE(data) << "scripts/install-deps installs unicode-data";
    std::vector<bool> format(0x110000, false);
    for (std::string line; std::getline(data, line);) {
        const std::size_t name = line.find(';');
        const std::size_t category = line.find(';', name + 1);
        if (line.compare(category + 1, 3, "Cf;") == 0) format[std::stoul(line.substr(0, name), nullptr, 16)] = true;
    }
    for (char32_t point = 0; point < 0x110000; ++point)
        ASSERT_EQ(IsFormatCharacter(point), format[point]) << std::hex << static_cast<unsigned>(point);
}

// The overlong forms are bytes of their own, one U+FFFD each: 2 + 2 + 3 + 4.
TEST(VisibleForm, OfOverlongFormsIsAReplacementForEachByte) {
    std::string expected;
    for (int i = 0; i < 11; ++i) expected += "\uFFFD";
    EXPECT_EQ(VisibleText("\xc0\xaf\xc1\xbf\xe0\x80\x80\xf0\x80\x80\x80"), expected);
}

TEST(CharacterSize, IsTheWholeSequenceOrOneByte) {
    EXPECT_EQ(CharacterSize("a"), 1u);
    EXPECT_EQ(CharacterSize("\0"s), 1u);
    EXPECT_EQ(CharacterSize("Ж"), 2u);
    EXPECT_EQ(CharacterSize("€x"), 3u);
    EXPECT_EQ(CharacterSize("𝄞"), 4u);
    EXPECT_EQ(CharacterSize("\xf0\x9f\x98"), 1u);  // cut short
    EXPECT_EQ(CharacterSize("\xe0\x80\x80"), 1u);  // overlong
    EXPECT_EQ(CharacterSize("\x80\x80"), 1u);
}

// Every character gives one code point, so pieces cut at character boundaries keep
// their visible form: what kvento-solve relies on to shorten a message.
TEST(VisibleForm, OfPiecesCutAtCharacterBoundariesIsThePieceOfTheWhole) {
    const std::string text = "a\xe2\x82\x01\xf0\x9f\x98\x80\xc2\x85\xff\xed\xa0\x80Ж\x7f";
    const std::string visible = VisibleText(text);
    std::size_t codePoints = 0;
    for (const char c : visible) codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    std::size_t characters = 0;
    for (std::size_t cut = 0; cut < text.size(); cut += CharacterSize(text.substr(cut))) {
        ++characters;
        EXPECT_EQ(VisibleText(text.substr(0, cut)) + VisibleText(text.substr(cut)), visible) << cut;
    }
    EXPECT_EQ(codePoints, characters);
    EXPECT_EQ(characters, 12u);
}

}  // namespace
}  // namespace kvento
