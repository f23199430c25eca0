#include "SystemText.h"

namespace kvento {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void WrongFieldCount(std::size_t line, std::size_t fields, std::size_t n) {
    throw EMalformedText("line " + std::to_string(line) + " has " + std::to_string(fields) + " fields; " +
                         std::to_string(n) + " lines need " + std::to_string(n + 1) + " fields each");
}

std::size_t DelimitedFieldCount(std::string_view line, char delimiter, std::size_t number) {
    std::size_t fields = 0;
    ScanDelimitedLine(line, delimiter, number, [&fields](std::string_view, bool) { ++fields; });
    return fields;
}

void CheckKeepable(std::string_view cell, std::int64_t column, std::int64_t row, TextForm form) {
    const std::string_view unkept = form == TextForm::TabSeparated ? "\t\r\n" : "\n";
    if (cell.find_first_of(unkept) == std::string_view::npos) return;
    throw EMalformedText("cell " + std::to_string(column + 1) + ", " + std::to_string(row + 1) + " holds " +
                         (form == TextForm::TabSeparated ? "a tab or a line break" : "a line break") +
                         ", which the file cannot keep");
}

// Lines of columns(row) fields, cell(column, row) giving each field, counted from 0;
// each line goes to append whole, the first cell that the form cannot keep failing.
template <typename Columns, typename Cell>
void WriteSystemLines(std::int64_t rows, const Columns& columns, TextForm form, const Cell& cell,
                      const std::function<void(std::string_view)>& append) {
    std::string line;
    for (std::int64_t r = 0; r < rows; ++r) {
        line.clear();
        for (std::int64_t c = 0, end = columns(r); c < end; ++c) {
            const std::string_view text = cell(c, r);
            CheckKeepable(text, c, r, form);
            if (c != 0) line += Delimiter(form);
            if (form == TextForm::TabSeparated) {
                line += text;
            } else {
                AppendSemicolonField(line, text);
            }
        }
        line += '\n';
        append(line);
    }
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
    const TextForm form = DetectForm(text);
    const char delimiter = Delimiter(form);

    // The shape first, storing nothing: a quote never spans lines, so each line is
    // checked on its own.
    const std::size_t n = TabSeparatedLines(text).Count();
    if (n == 0) throw EMalformedText("the input holds no equations");
    {
        TabSeparatedLines lines(text);
        std::size_t number = 1;
        for (std::string_view line; lines.Next(line); ++number) {
            const std::size_t fields =
                form == TextForm::TabSeparated ? FieldCount(line) : DelimitedFieldCount(line, delimiter, number);
            if (fields != n + 1) WrongFieldCount(number, fields, n);
        }
    }
    bound.RequireRoomForCells(n + 1);

    // Every line holds n delimiters, so n * n bytes at least: n is far below what a grid takes.
    SystemCells system;
    system.n = static_cast<std::int32_t>(n);
    system.cells_.reserve(n * (n + 1));
    TabSeparatedLines lines(text);
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        if (form == TextForm::TabSeparated) {
            AppendFields(line, system.cells_);
            continue;
        }
        ScanDelimitedLine(line, delimiter, number, [&system](std::string_view field, bool quoted) {
            if (quoted && field.find('"') != std::string_view::npos) {
                system.cells_.push_back(system.copies_.emplace_back(Unquoted(field)));
            } else {
                system.cells_.push_back(field);
            }
        });
    }
    return system;
}

std::string WriteSystemText(const TextRows& rows, TextForm form) {
    const auto row = [&rows](std::int64_t r) -> const std::vector<std::string>& { return rows[static_cast<std::size_t>(r)]; };
    std::string text;
    WriteSystemLines(
        static_cast<std::int64_t>(rows.size()), [&row](std::int64_t r) { return static_cast<std::int64_t>(row(r).size()); },
        form, [&row](std::int64_t c, std::int64_t r) -> std::string_view { return row(r)[static_cast<std::size_t>(c)]; },
        [&text](std::string_view line) { text += line; });
    return text;
}

SavedCells BlockOf(const CellGrid& grid, const CellBlock& block) {
    return {static_cast<std::size_t>(block.RowCount()), static_cast<std::size_t>(block.ColumnCount()),
            [&grid, block](std::size_t row, std::size_t column) {
                return grid.GetCell(static_cast<std::int32_t>(block.left + static_cast<std::int64_t>(column)),
                                    static_cast<std::int32_t>(block.top + static_cast<std::int64_t>(row)));
            }};
}

void WriteSystemText(const SavedCells& block, TextForm form, const std::function<void(std::string_view)>& write) {
    WriteSystemLines(
        static_cast<std::int64_t>(block.rows), [&block](std::int64_t) { return static_cast<std::int64_t>(block.columns); },
        form,
        [&block](std::int64_t c, std::int64_t r) { return block.cell(static_cast<std::size_t>(r), static_cast<std::size_t>(c)); },
        write);
}

}  // namespace kvento
