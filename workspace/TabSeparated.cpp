// SPDX-License-Identifier: GPL-3.0-or-later
#include "TabSeparated.h"

#include <algorithm>

#include "TabSeparatedWrite.h"

namespace kvento {
namespace {

// The text up to the end of its last line that is not empty: each line break at the end
// goes, with the carriage return before it, which belongs to it.
std::string_view WithoutEmptyLinesAtTheEnd(std::string_view text) {
    while (text.ends_with('\n')) {
        text.remove_suffix(1);
        if (text.ends_with('\r')) text.remove_suffix(1);
    }
    return text;
}

}  // namespace

TabSeparatedLines::TabSeparatedLines(std::string_view text)
    : rest_(WithoutEmptyLinesAtTheEnd(text)), done_(rest_.empty()) {}

std::size_t TabSeparatedLines::Count() const {
    if (done_) return 0;
    // The last line has no line break after it.
    return static_cast<std::size_t>(std::count(rest_.begin(), rest_.end(), '\n')) + 1;
}

bool TabSeparatedLines::Next(std::string_view& line) {
    if (done_) return false;
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
        // The last line keeps a carriage return of its own: no line break follows it.
        line = rest_;
        done_ = true;
        return true;
    }
    line = rest_.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    rest_.remove_prefix(end + 1);
    return true;
}

std::size_t FieldCount(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

void AppendFields(std::string_view line, std::vector<std::string_view>& fields) {
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
}

TextRows SplitTabSeparated(std::string_view text) {
    TabSeparatedLines lines(text);
    TextRows rows;
    rows.reserve(lines.Count());
    std::vector<std::string_view> fields;
    for (std::string_view line; lines.Next(line);) {
        fields.clear();
        AppendFields(line, fields);
        rows.emplace_back(fields.begin(), fields.end());
    }
    return rows;
}

std::string JoinTabSeparated(const TextRows& rows) {
    std::string text;
    for (const std::vector<std::string>& fields : rows) {
        const auto field = [&fields](std::int64_t i) -> const std::string& { return fields[static_cast<std::size_t>(i)]; };
        WriteTabSeparatedLine(static_cast<std::int64_t>(fields.size()), field,
                              [&text](std::string_view piece) { text.append(piece); });
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace kvento
