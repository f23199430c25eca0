#include "DelimitedText.h"

namespace kvento {
namespace {

constexpr char kQuote = '"';

[[noreturn]] void Malformed(std::size_t line, const char* what) {
    throw EMalformedText("line " + std::to_string(line) + ": " + what);
}

bool MustBeQuoted(std::string_view field) {
    if (field.find_first_of(";\t\"\r\n") != std::string_view::npos) return true;
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

char Delimiter(TextForm form) {
    switch (form) {
        case TextForm::TabSeparated:
            return '\t';
        case TextForm::Semicolons:
            return ';';
        case TextForm::Commas:
            return ',';
    }
    return ',';
}

void ScanDelimitedLine(std::string_view line, char delimiter, std::size_t lineNumber,
                       const std::function<void(std::string_view, bool)>& field) {
    std::size_t at = 0;
    for (;;) {
        if (at < line.size() && line[at] == kQuote) {
            // The field runs to the quote that no second quote follows.
            const std::size_t start = ++at;
            for (;;) {
                const std::size_t quote = line.find(kQuote, at);
                if (quote == std::string_view::npos) Malformed(lineNumber, "unclosed quote");
                at = quote + 1;
                if (at >= line.size() || line[at] != kQuote) break;
                ++at;  // a doubled quote
            }
            if (at < line.size() && line[at] != delimiter) Malformed(lineNumber, "text after a closing quote");
            field(line.substr(start, at - 1 - start), true);
        } else {
            std::size_t end = line.find(delimiter, at);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view text = line.substr(at, end - at);
            if (text.find(kQuote) != std::string_view::npos) Malformed(lineNumber, "quote inside an unquoted field");
            field(text, false);
            at = end;
        }
        if (at >= line.size()) return;
        ++at;  // the delimiter
    }
}

std::string Unquoted(std::string_view quoted) {
    std::string text;
    text.reserve(quoted.size());
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        text += quoted[i];
        if (quoted[i] == kQuote) ++i;  // the second of a doubled quote
    }
    return text;
}

TextForm DetectForm(std::string_view text) {
    TabSeparatedLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        bool quoted = false;
        bool semicolon = false;
        for (const char c : line) {
            if (c == kQuote) quoted = !quoted;
            if (quoted) continue;
            if (c == '\t') return TextForm::TabSeparated;
            semicolon = semicolon || c == ';';
        }
        return semicolon ? TextForm::Semicolons : TextForm::Commas;
    }
    return TextForm::TabSeparated;
}

TextRows SplitText(std::string_view text, TextForm form) {
    if (form == TextForm::TabSeparated) return SplitTabSeparated(text);
    TabSeparatedLines lines(text);
    TextRows rows;
    rows.reserve(lines.Count());
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        std::vector<std::string>& fields = rows.emplace_back();
        ScanDelimitedLine(line, Delimiter(form), number, [&fields](std::string_view field, bool quoted) {
            fields.push_back(quoted ? Unquoted(field) : std::string(field));
        });
    }
    return rows;
}

std::string JoinSemicolonSeparated(const TextRows& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c != 0) text += ';';
            AppendSemicolonField(text, row[c]);
        }
        text += '\n';
    }
    return text;
}

void AppendSemicolonField(std::string& text, std::string_view field) {
    if (!MustBeQuoted(field)) {
        text += field;
        return;
    }
    text += kQuote;
    for (const char ch : field) {
        if (ch == kQuote) text += kQuote;
        text += ch;
    }
    text += kQuote;
}

}  // namespace kvento
