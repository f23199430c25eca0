#include "DelimitedText.h"

namespace kvento {
namespace {

constexpr char kQuote = '"';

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

[[noreturn]] void Malformed(std::size_t line, const char* what) {
    throw EMalformedText("line " + std::to_string(line) + ": " + what);
}

// The fields of one line; a quote never spans lines, so a line is read on its own.
std::vector<std::string> SplitLine(std::string_view line, char delimiter, std::size_t lineNumber) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        std::string& field = fields.emplace_back();
        if (at < line.size() && line[at] == kQuote) {
            ++at;
            for (;;) {
                const std::size_t quote = line.find(kQuote, at);
                if (quote == std::string_view::npos) Malformed(lineNumber, "unclosed quote");
                field.append(line.substr(at, quote - at));
                at = quote + 1;
                if (at >= line.size() || line[at] != kQuote) break;
                field += kQuote;  // a doubled quote
                ++at;
            }
            if (at < line.size() && line[at] != delimiter) Malformed(lineNumber, "text after a closing quote");
        } else {
            std::size_t end = line.find(delimiter, at);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view text = line.substr(at, end - at);
            if (text.find(kQuote) != std::string_view::npos) Malformed(lineNumber, "quote inside an unquoted field");
            field.assign(text);
            at = end;
        }
        if (at >= line.size()) return fields;
        ++at;  // the delimiter
    }
}

// The text's lines without their line breaks, and without the empty lines at the end.
std::vector<std::string_view> Lines(std::string_view text) {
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
    return lines;
}

bool MustBeQuoted(std::string_view field) {
    if (field.find_first_of(";\t\"\r\n") != std::string_view::npos) return true;
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

TextForm DetectForm(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) {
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
        start = end + 1;
    }
    return TextForm::TabSeparated;
}

TextRows SplitText(std::string_view text, TextForm form) {
    if (form == TextForm::TabSeparated) return SplitTabSeparated(text);
    const std::vector<std::string_view> lines = Lines(text);
    TextRows rows;
    rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) rows.push_back(SplitLine(lines[i], Delimiter(form), i + 1));
    return rows;
}

std::string JoinSemicolonSeparated(const TextRows& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c != 0) text += ';';
            const std::string& field = row[c];
            if (!MustBeQuoted(field)) {
                text += field;
                continue;
            }
            text += kQuote;
            for (const char ch : field) {
                if (ch == kQuote) text += kQuote;
                text += ch;
            }
            text += kQuote;
        }
        text += '\n';
    }
    return text;
}

}  // namespace kvento
