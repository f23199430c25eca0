// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Blocks of cells as text: tab-separated fields, one row a line, as a spreadsheet puts
// a block of cells on the clipboard.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvento {

using TextRows = std::vector<std::vector<std::string>>;

// Splits text into rows of fields. A final line break is optional, empty lines at the
// end are ignored, and a carriage return before a line break is dropped; an empty line
// before the last one is a row of one empty field. Fields are kept as they stand.
TextRows SplitTabSeparated(std::string_view text);

// The rows joined with tabs and line breaks, with no line break after the last row.
std::string JoinTabSeparated(const TextRows& rows);

// The lines of a text as SplitTabSeparated cuts it into rows, read one at a time and
// none stored, so that a large text can be measured before any of it is copied.
class TabSeparatedLines {
public:
    explicit TabSeparatedLines(std::string_view text);

    // The number of lines, counted without reading them.
    std::size_t Count() const;
    // The next line, without its line break and the carriage return before it, into
    // line; false when no line is left.
    bool Next(std::string_view& line);

private:
    std::string_view rest_;  // the lines not yet read, the empty lines at the end left out
    bool done_;
};

// The number of fields of a line: one more than its tabs.
std::size_t FieldCount(std::string_view line);

// Appends the fields of a line to fields, as views into the line.
void AppendFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace kvento
