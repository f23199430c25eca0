// SPDX-License-Identifier: GPL-3.0-or-later
#include "DelimitedText.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kvento {
namespace {

constexpr char kQuote = '"';
constexpr TextForm kFormsByPrecedence[3] = {TextForm::TabSeparated, TextForm::Semicolons, TextForm::Commas};
constexpr char kDelimiters[3] = {'\t', ';', ','};  // of the forms in that order

[[noreturn]] void Malformed(std::size_t line, const std::string& what) {
    throw EMalformedText("line " + std::to_string(line) + ": " + what);
}

// The delimiters of each form counted outside the quoted fields of a line, before its
// form is known: a quote opens a quoted field at the start of the line or after any
// delimiter, and a quote in it that no second quote follows closes it. So the delimiters
// in a quoted field are never counted, and a quote inside an unquoted field opens nothing.
struct DelimiterCounts {
    std::size_t of[3] = {0, 0, 0};  // by kFormsByPrecedence
};

DelimiterCounts DelimitersOutsideQuotes(std::string_view line) {
    DelimiterCounts counts;
    if (line.find(kQuote) == std::string_view::npos) {
        for (std::size_t f = 0; f < 3; ++f)
            counts.of[f] = static_cast<std::size_t>(std::count(line.begin(), line.end(), kDelimiters[f]));
        return counts;
    }
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != kQuote) continue;
            if (i + 1 < line.size() && line[i + 1] == kQuote) {
                ++i;  // a doubled quote
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == kQuote && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        for (std::size_t f = 0; f < 3; ++f)
            if (c == kDelimiters[f]) {
                ++counts.of[f];
                fieldStart = true;
            }
    }
    return counts;
}

// The forms a line allows, each with its number of fields.
std::vector<std::pair<TextForm, std::size_t>> FormsOfLine(std::string_view line) {
    const DelimiterCounts counts = DelimitersOutsideQuotes(line);
    std::vector<std::pair<TextForm, std::size_t>> forms;
    for (std::size_t f = 0; f < 3; ++f)
        if (counts.of[f] != 0) forms.emplace_back(kFormsByPrecedence[f], counts.of[f] + 1);
    if (forms.empty()) forms.emplace_back(TextForm::Commas, 1);
    return forms;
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

std::string FormName(TextForm form) {
    if (form == TextForm::TabSeparated) return "tab-separated";
    return std::string("'") + Delimiter(form) + "'-separated";
}

DelimitedFields::DelimitedFields(std::string_view line, TextForm form, std::size_t lineNumber,
                                 std::string_view following)
    : line_(line), following_(following), form_(form), delimiter_(Delimiter(form)), lineNumber_(lineNumber) {}

bool DelimitedFields::Next(std::string_view& field, bool& quoted) {
    if (done_) return false;
    ++fields_;
    if (at_ < line_.size() && line_[at_] == kQuote) {
        const std::size_t start = ++at_;
        for (;;) {
            const std::size_t quote = line_.find(kQuote, at_);
            if (quote == std::string_view::npos) UnclosedQuote();
            at_ = quote + 1;
            if (at_ >= line_.size() || line_[at_] != kQuote) break;
            ++at_;  // a doubled quote
        }
        if (at_ < line_.size() && line_[at_] != delimiter_) Malformed(lineNumber_, "text after a closing quote");
        field = line_.substr(start, at_ - 1 - start);
        quoted = true;
    } else {
        std::size_t end = line_.find(delimiter_, at_);
        if (end == std::string_view::npos) end = line_.size();
        field = line_.substr(at_, end - at_);
        if (form_ != TextForm::TabSeparated && field.find(kQuote) != std::string_view::npos)
            Malformed(lineNumber_, "quote inside an unquoted field");
        quoted = false;
        at_ = end;
    }
    if (at_ >= line_.size()) {
        done_ = true;
    } else {
        ++at_;  // the delimiter
    }
    return true;
}

// A quote closed on a later line, before a delimiter or a line's end, is a quoted line
// break: the field would be whole but for the line break that no cell can keep.
void DelimitedFields::UnclosedQuote() const {
    for (std::size_t at = following_.find(kQuote); at != std::string_view::npos;
         at = following_.find(kQuote, at)) {
        if (at + 1 < following_.size() && following_[at + 1] == kQuote) {
            at += 2;
            continue;
        }
        const char after = at + 1 < following_.size() ? following_[at + 1] : '\n';
        if (after == delimiter_ || after == '\n' || after == '\r')
            Malformed(lineNumber_, "the quoted field of cell " + std::to_string(fields_) + ", " +
                                       std::to_string(lineNumber_) + " holds a line break, which a cell cannot keep");
        break;
    }
    Malformed(lineNumber_, "unclosed quote");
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

FirstLineForms FormsOfFirstLine(std::string_view text) {
    TabSeparatedLines lines(text);
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number)
        if (!line.empty()) {
            FirstLineForms first{number, line, {}};
            for (const auto& [form, fields] : FormsOfLine(line)) first.forms.push_back(form);
            return first;
        }
    return {1, {}, {TextForm::TabSeparated}};
}

TextForm DetectForm(std::string_view text) { return FormsOfFirstLine(text).forms.front(); }

std::size_t LeastFieldCount(std::string_view line) {
    std::size_t least = std::numeric_limits<std::size_t>::max();
    for (const auto& [form, fields] : FormsOfLine(line)) least = std::min(least, fields);
    return least;
}

TextRows SplitText(std::string_view text, TextForm form) {
    TabSeparatedLines lines(text);
    TextRows rows;
    rows.reserve(lines.Count());
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        std::vector<std::string>& fields = rows.emplace_back();
        const std::size_t after = static_cast<std::size_t>(line.data() - text.data()) + line.size();
        DelimitedFields scan(line, form, number, text.substr(after));
        std::string_view field;
        for (bool quoted = false; scan.Next(field, quoted);)
            fields.push_back(quoted ? Unquoted(field) : std::string(field));
    }
    return rows;
}

}  // namespace kvento
