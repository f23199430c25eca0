#include "TabSeparated.h"

namespace kvento {
namespace {

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.emplace_back(line.substr(start, tab - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

}  // namespace

TextRows SplitTabSeparated(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool broken = end != std::string_view::npos;
        if (!broken) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (broken && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();

    TextRows rows;
    rows.reserve(lines.size());
    for (const std::string_view line : lines) rows.push_back(SplitFields(line));
    return rows;
}

std::string JoinTabSeparated(const TextRows& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r != 0) text += '\n';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c != 0) text += '\t';
            text += rows[r][c];
        }
    }
    return text;
}

}  // namespace kvento
