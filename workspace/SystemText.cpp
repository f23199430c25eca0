// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemText.h"

#include <algorithm>

namespace kvento {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

[[noreturn]] void WrongFieldCount(std::size_t line, std::size_t fields, std::size_t n) {
    std::string message = "line " + std::to_string(line) + " has " + Counted(fields, "field", "fields") + "; " +
                          (n == 1 ? std::string("1 line needs ") : std::to_string(n) + " lines need ") +
                          Counted(n + 1, "field", "fields") + (n == 1 ? "" : " each");
    // A spreadsheet writes a row's empty cells at its end as nothing at all.
    if (fields < n + 1) message += ": spreadsheets drop empty last cells";
    throw EMalformedText(message);
}

// The text after a line of it, for telling a quoted line break from an unclosed quote.
std::string_view After(std::string_view text, std::string_view line) {
    return text.substr(static_cast<std::size_t>(line.data() - text.data()) + line.size());
}

// Each of the n lines has n + 1 fields in the form, its quotes whole; fails with
// EMalformedText at the first line that breaks a rule, storing nothing.
void CheckShape(std::string_view text, TextForm form, std::size_t n) {
    TabSeparatedLines lines(text);
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        std::size_t count = 0;
        if (line.find(kQuote) == std::string_view::npos) {
            // No quote, no quoted field and no error of quoting: the delimiters alone count.
            count = static_cast<std::size_t>(std::count(line.begin(), line.end(), Delimiter(form))) + 1;
        } else {
            DelimitedFields fields(line, form, number, After(text, line));
            std::string_view field;
            for (bool quoted = false; fields.Next(field, quoted);) ++count;
        }
        if (count != n + 1) WrongFieldCount(number, count, n);
    }
}

bool HasShape(std::string_view text, TextForm form, std::size_t n) {
    try {
        CheckShape(text, form, n);
        return true;
    } catch (const EMalformedText&) {
        return false;
    }
}

// Why the first form the first line allows was taken, for the errors of reading it.
std::string Reason(const FirstLineForms& first, std::size_t n) {
    const std::string line = "line " + std::to_string(first.line);
    std::string reason = "read as " + FormName(first.forms.front()) + ": ";
    switch (first.forms.front()) {
        case TextForm::TabSeparated:
            reason += line + " has a tab outside quotes";
            break;
        case TextForm::Semicolons:
            reason += line + " has ';' outside quotes";
            break;
        case TextForm::Commas:
            reason += line + (LeastFieldCount(first.text) > 1 ? " has ',' outside quotes and no tab or ';'"
                                                              : " has no tab, ';' or ',' outside quotes");
            break;
    }
    if (first.forms.size() > 1)
        reason += ", and no form it allows gives " + Counted(n, "line", "lines") + " of " +
                  Counted(n + 1, "field", "fields");
    return reason;
}

// The form of the text, its shape checked: the first that the first line allows, or in
// doubt the first of them that gives n lines of n + 1 fields.
TextForm FormWithShape(std::string_view text, std::size_t n) {
    const FirstLineForms first = FormsOfFirstLine(text);
    if (first.forms.size() > 1)
        for (const TextForm form : first.forms)
            if (HasShape(text, form, n)) return form;
    try {
        CheckShape(text, first.forms.front(), n);
    } catch (const EMalformedText& error) {
        throw EMalformedText(error.Message() + " (" + Reason(first, n) + ")");
    }
    return first.forms.front();
}

bool MustBeQuoted(std::string_view field, TextForm form) {
    if (field.starts_with(kByteOrderMark)) return true;  // reading drops it at the start
    if (form == TextForm::TabSeparated) return field.find_first_of("\"\t\r") != std::string_view::npos;
    if (field.find_first_of(";,\t\"\r") != std::string_view::npos) return true;
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

// Gathers the text into pieces of about kWritePiece bytes for write.
class Pieces {
public:
    explicit Pieces(const std::function<void(std::string_view)>& write) : write_(write) {
        piece_.reserve(kWritePiece);
    }
    void Append(std::string_view text) {
        if (text.size() >= kWritePiece) {
            Flush();
            write_(text);
            return;
        }
        piece_ += text;
        if (piece_.size() >= kWritePiece) Flush();
    }
    void Append(char c) {
        piece_ += c;
        if (piece_.size() >= kWritePiece) Flush();
    }
    void Flush() {
        if (!piece_.empty()) write_(piece_);
        piece_.clear();
    }

private:
    const std::function<void(std::string_view)>& write_;
    std::string piece_;
};

void AppendQuoted(std::string_view field, Pieces& out) {
    out.Append(kQuote);
    for (std::size_t start = 0;;) {
        const std::size_t quote = field.find(kQuote, start);
        if (quote == std::string_view::npos) {
            out.Append(field.substr(start));
            break;
        }
        out.Append(field.substr(start, quote + 1 - start));
        out.Append(kQuote);  // doubled
        start = quote + 1;
    }
    out.Append(kQuote);
}

}  // namespace

TextRows SystemCells::Rows() const {
    TextRows rows(static_cast<std::size_t>(n));
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c <= n; ++c) rows[static_cast<std::size_t>(r)].emplace_back(Cell(r, c));
    return rows;
}

SystemCells ReadSystemText(std::string_view text, const InputBound& bound) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The shape first, storing nothing.
    const std::size_t n = TabSeparatedLines(text).Count();
    if (n == 0) throw EMalformedText("the input holds no equations");
    const TextForm form = FormWithShape(text, n);
    bound.RequireRoomForCells(n + 1);

    // Every line holds n delimiters, so n * n bytes at least: n is far below what a grid takes.
    SystemCells system;
    system.n = static_cast<std::int32_t>(n);
    system.cells_.reserve(n * (n + 1));
    TabSeparatedLines lines(text);
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        DelimitedFields fields(line, form, number);
        std::string_view field;
        for (bool quoted = false; fields.Next(field, quoted);) {
            if (quoted && field.find(kQuote) != std::string_view::npos) {
                system.cells_.push_back(system.copies_.emplace_back(Unquoted(field)));
            } else {
                system.cells_.push_back(field);
            }
        }
    }
    return system;
}

SavedCells BlockOf(const TextRows& rows) {
    return {rows.size(), rows.empty() ? 0 : rows.front().size(),
            [&rows](std::size_t row, std::size_t column) -> std::string_view { return rows[row][column]; }};
}

SavedCells BlockOf(const CellGrid& grid, const CellBlock& block) {
    return {static_cast<std::size_t>(block.RowCount()), static_cast<std::size_t>(block.ColumnCount()),
            [&grid, block](std::size_t row, std::size_t column) {
                return grid.GetCell(static_cast<std::int32_t>(block.left + static_cast<std::int64_t>(column)),
                                    static_cast<std::int32_t>(block.top + static_cast<std::int64_t>(row)));
            }};
}

void RequireKeepable(const SavedCells& block) {
    for (std::size_t r = 0; r < block.rows; ++r)
        for (std::size_t c = 0; c < block.columns; ++c)
            if (block.cell(r, c).find('\n') != std::string_view::npos)
                throw EMalformedText("cell " + std::to_string(c + 1) + ", " + std::to_string(r + 1) +
                                     " holds a line break, which the file cannot keep");
}

void WriteSystemText(const SavedCells& block, TextForm form, const std::function<void(std::string_view)>& write) {
    Pieces out(write);
    for (std::size_t r = 0; r < block.rows; ++r) {
        for (std::size_t c = 0; c < block.columns; ++c) {
            if (c != 0) out.Append(Delimiter(form));
            const std::string_view field = block.cell(r, c);
            if (MustBeQuoted(field, form)) {
                AppendQuoted(field, out);
            } else {
                out.Append(field);
            }
        }
        out.Append('\n');
    }
    out.Flush();
}

std::string WriteSystemText(const TextRows& rows, TextForm form) {
    const SavedCells block = BlockOf(rows);
    RequireKeepable(block);
    std::string text;
    WriteSystemText(block, form, [&text](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace kvento
