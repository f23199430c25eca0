// SPDX-License-Identifier: GPL-3.0-or-later
#include "VisibleText.h"

namespace kvento {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kDeletePicture = "\xE2\x90\xA1";  // U+2421

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The format characters, general category Cf, of Unicode 15.0 (UnicodeData.txt), as
// ranges of code points in order.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// The code point of a whole UTF-8 sequence.
char32_t CodePoint(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 1) return byte(0);
    constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t point = byte(0) & kLeadBits[character.size()];
    for (std::size_t i = 1; i < character.size(); ++i) point = (point << 6) | (byte(i) & 0x3F);
    return point;
}

// The length of the well-formed UTF-8 sequence at the start of the text, 0 when none
// starts there. The second byte's range excludes the overlong forms (after 0xE0 and
// 0xF0), the surrogates (after 0xED) and the values beyond U+10FFFF (after 0xF4).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead < 0xC2) {
        return 0;  // a continuation byte, or the lead of an overlong two-byte form
    } else if (lead < 0xE0) {
        length = 2;
    } else if (lead < 0xF0) {
        length = 3;
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;
    } else if (lead < 0xF5) {
        length = 4;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < lowest || byte(1) > highest) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

void AppendVisibleCharacter(std::string_view character, std::string& out) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && lead < 0x20) {
        // U+2400 + lead: E2 90 80 + lead.
        out += "\xE2\x90";
        out += static_cast<char>(0x80 + lead);
    } else if (character.size() == 1 && lead == 0x7F) {
        out += kDeletePicture;
    } else if (character.size() == 1 && lead >= 0x80) {
        out += kReplacement;  // a byte that starts no character
    } else if (character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F) {
        out += kReplacement;  // U+0080..U+009F
    } else if (character.size() > 1 && IsFormatCharacter(CodePoint(character))) {
        // Invisible, or reordering what follows: a message would show another text.
        out += kReplacement;
    } else {
        out += character;
    }
}

}  // namespace

bool IsFormatCharacter(char32_t point) {
    for (const CodePointRange& range : kFormatCharacters) {
        if (point < range.first) return false;
        if (point <= range.last) return true;
    }
    return false;
}

std::size_t CharacterSize(std::string_view text) {
    const std::size_t length = SequenceLength(text);
    return length == 0 ? 1 : length;
}

std::string VisibleText(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = CharacterSize(text.substr(i));
        AppendVisibleCharacter(text.substr(i, size), visible);
        i += size;
    }
    return visible;
}

}  // namespace kvento
