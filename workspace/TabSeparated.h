#pragma once

// Blocks of cells as text: tab-separated fields, one row a line, as a spreadsheet puts
// a block of cells on the clipboard.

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

}  // namespace kvento
