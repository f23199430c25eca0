#include "SystemText.h"

namespace kvento {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void CheckShape(const TextRows& rows) {
    if (rows.empty()) throw EMalformedText("the input holds no equations");
    const std::size_t n = rows.size();
    for (std::size_t r = 0; r < n; ++r)
        if (rows[r].size() != n + 1)
            throw EMalformedText("line " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) +
                                 " fields; " + std::to_string(n) + " lines need " + std::to_string(n + 1) +
                                 " fields each");
}

void CheckKeepable(const TextRows& rows, TextForm form) {
    const std::string_view unkept = form == TextForm::TabSeparated ? "\t\r\n" : "\n";
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c].find_first_of(unkept) != std::string::npos)
                throw EMalformedText("cell " + std::to_string(c + 1) + ", " + std::to_string(r + 1) + " holds " +
                                     (form == TextForm::TabSeparated ? "a tab or a line break" : "a line break") +
                                     ", which the file cannot keep");
}

}  // namespace

TextRows ReadSystemText(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    TextRows rows = SplitText(text, DetectForm(text));
    CheckShape(rows);
    return rows;
}

std::string WriteSystemText(const TextRows& rows, TextForm form) {
    CheckKeepable(rows, form);
    if (form != TextForm::TabSeparated) return JoinSemicolonSeparated(rows);
    return rows.empty() ? std::string() : JoinTabSeparated(rows) + '\n';
}

}  // namespace kvento
