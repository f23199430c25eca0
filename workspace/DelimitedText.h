// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Systems in files as spreadsheets write them: tab-separated lines, or comma-separated
// values with ";" or "," between fields. In every form a field that begins with a double
// quote is quoted, with a doubled quote for one inside it, as RFC 4180 writes them and as
// spreadsheets export text cells to tab-separated files too. The clipboard's blocks are
// not read so: they keep their raw form (TabSeparated.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "TabSeparated.h"

namespace kvento {

enum class TextForm {
    TabSeparated,
    Semicolons,
    Commas,
};

// A text that breaks the quoting rules. The message names the line, counted from 1:
// "line 2: unclosed quote".
class EMalformedText : public Exception {
    using Exception::Exception;
};

// The character between the fields of a form.
char Delimiter(TextForm form);
// How a message names the form: "tab-separated", "';'-separated", "','-separated".
std::string FormName(TextForm form);

// The fields of one line of a text in a form, one at a time. A quoted field runs to the
// quote that no second quote follows, and must end the line or stand before a delimiter;
// its text is given without its quotes and still holds its doubled quotes (Unquoted makes
// them single). In the delimited forms a quote inside an unquoted field is an error; in
// the tab-separated form it is a character like any other. A quote never spans lines:
// following, the text after the line, only tells a quoted field that holds a line break
// (and so names its cell) from one never closed.
class DelimitedFields {
public:
    DelimitedFields(std::string_view line, TextForm form, std::size_t lineNumber, std::string_view following = {});

    // The next field and whether it was quoted; false when the line has no more.
    // Fails with EMalformedText.
    bool Next(std::string_view& field, bool& quoted);

private:
    [[noreturn]] void UnclosedQuote() const;

    std::string_view line_;
    std::string_view following_;
    TextForm form_;
    char delimiter_;
    std::size_t lineNumber_;
    std::size_t at_ = 0;
    std::size_t fields_ = 0;
    bool done_ = false;
};

std::string Unquoted(std::string_view quoted);

// The forms that the first non-empty line of a text allows: those whose delimiter it
// holds outside quoted fields, tab first, then ";", then ","; "," alone when it holds
// none. A quote opens a quoted field at the start of the line or after any of the three
// delimiters. line is that line's number, counted from 1, and text the line; a text with
// no such line is taken as tab-separated.
struct FirstLineForms {
    std::size_t line = 1;
    std::string_view text;
    std::vector<TextForm> forms;
};
FirstLineForms FormsOfFirstLine(std::string_view text);

// The first of the forms the first non-empty line allows.
TextForm DetectForm(std::string_view text);

// The fewest fields that a line has in any form it allows, counted without its quoted
// delimiters and without failing: never more than a full reading of the line finds.
std::size_t LeastFieldCount(std::string_view line);

// The rows of a text in the given form. Line breaks are LF or CR LF; empty lines are
// rows of one empty field except at the end, where they are ignored.
TextRows SplitText(std::string_view text, TextForm form);

}  // namespace kvento
