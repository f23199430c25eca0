#pragma once

// Systems as spreadsheets write them: tab-separated lines, or comma-separated values
// with ";" or "," between fields. Which form a text has is told by its first non-empty
// line; the delimited forms quote a field in double quotes, with a doubled quote for
// one inside it, as RFC 4180 writes them.

#include <functional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "TabSeparated.h"

namespace kvento {

enum class TextForm {
    TabSeparated,  // fields are never unquoted: a quote is a character like any other
    Semicolons,
    Commas,
};

// A delimited text that breaks the quoting rules. The message names the line, counted
// from 1: "line 2: unclosed quote".
class EMalformedText : public Exception {
    using Exception::Exception;
};

// The character between the fields of a form.
char Delimiter(TextForm form);

// Calls field once for each field of one line of a delimited form, in order, with the
// field's text and whether it was quoted; a quoted field's text is without its quotes
// and still holds its doubled quotes (Unquoted makes them single). Lines are counted
// from 1 for the errors; a quote never spans lines.
void ScanDelimitedLine(std::string_view line, char delimiter, std::size_t lineNumber,
                       const std::function<void(std::string_view, bool)>& field);
std::string Unquoted(std::string_view quoted);

// The form of the text: a tab outside double quotes in its first non-empty line makes it
// tab-separated; otherwise a ";" there makes it ";"-separated; otherwise ",".
TextForm DetectForm(std::string_view text);

// The rows of a text in the given form. Line breaks are LF or CR LF; empty lines are
// rows of one empty field except at the end, where they are ignored. A field in quotes
// ends at the quote before a delimiter or the line's end; a line break inside quotes,
// a quote inside an unquoted field and text after a closing quote are errors.
TextRows SplitText(std::string_view text, TextForm form);

// The rows as ";"-separated lines, each ended by a line break. A field is quoted when it
// holds a delimiter, a tab, a quote or a line break, or begins or ends with a space, so
// that the text reads back as the same fields.
std::string JoinSemicolonSeparated(const TextRows& rows);
// One field of a ";"-separated line, quoted as JoinSemicolonSeparated quotes it.
void AppendSemicolonField(std::string& text, std::string_view field);

}  // namespace kvento
