// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The visible form of a text: what the error box and kvento-solve show of a message that
// may quote any bytes a cell holds, so that nothing in it can end, garble or drive the
// window or terminal that shows it.
//
// The text is read as UTF-8, one character at a time. A character is a whole
// shortest-form sequence for U+0000..U+10FFFF other than a surrogate; a byte that starts
// no such sequence (a continuation byte, a byte of a sequence cut short, of an overlong
// form, of a surrogate or of a value beyond U+10FFFF, and 0xC0, 0xC1, 0xF5..0xFF) is a
// character of its own, shown as U+FFFD. Of the characters, U+0000..U+001F are shown as
// their pictures U+2400..U+241F and DEL as U+2421; U+0080..U+009F, which have no
// pictures, as U+FFFD, and so are the format characters (general category Cf: U+00AD,
// U+200B..U+200F, the bidirectional embeddings, overrides and isolates, U+FEFF, …),
// which show nothing or reorder the text around them. Every other character stays as it
// is, so that each character of the text gives exactly one character, one code point,
// of its visible form.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvento {

// Whether a code point is a format character (general category Cf) of Unicode 15.0.
bool IsFormatCharacter(char32_t point);

// The number of bytes at the start of a non-empty text that make its first character:
// those of a whole UTF-8 sequence, or 1 for a byte that starts none.
std::size_t CharacterSize(std::string_view text);

// The text in its visible form: valid UTF-8, with as many code points as the text has
// characters. A piece cut from a text at character boundaries has for visible form
// the same piece of the text's visible form.
std::string VisibleText(std::string_view text);

}  // namespace kvento
