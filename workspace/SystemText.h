// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A system of n equations as the text of a file or of standard input: n lines of n + 1
// fields, the coefficients and the right-hand side, in any of the forms of
// DelimitedText.h. The one reader and writer of systems, for the window and kvento-solve
// alike: every block it writes reads back as the same cells.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"
#include "DelimitedText.h"
#include "InputBound.h"

namespace kvento {

// The n(n + 1) cell texts of a system, row by row: views into the text read, except for
// the quoted fields that held a doubled quote, which are copies kept here.
class SystemCells {
public:
    std::int32_t n = 0;

    // Both counted from 0.
    std::string_view Cell(std::int32_t row, std::int32_t column) const {
        return cells_[static_cast<std::size_t>(row) * (static_cast<std::size_t>(n) + 1) +
                      static_cast<std::size_t>(column)];
    }
    // The cells as rows of texts of their own.
    TextRows Rows() const;

private:
    friend SystemCells ReadSystemText(std::string_view text, const InputBound& bound);
    std::vector<std::string_view> cells_;
    std::deque<std::string> copies_;  // a deque keeps them in place as it grows
};

// The cells of a system's text, checked first for its form and shape: at least one
// line, and n + 1 fields on each of the n lines. The lines and their fields are counted
// before any field is stored, so a wrong count is told at once; then the bound is asked
// whether the cells fit. A UTF-8 byte-order mark at the start is dropped, as
// spreadsheets write one. Cell texts are taken as they stand; no number is read here.
//
// The form is the first that the first non-empty line allows (DelimitedText.h); where
// that line allows more than one, the first of them that gives n lines of n + 1 fields.
// Every error of a text that has lines names the form and why it was taken. Fails with
// EMalformedText ("the input holds no equations", "line 2 has 1 field; 2 lines need 3
// fields each: spreadsheets drop empty last cells (read as ';'-separated: line 1 has ';'
// outside quotes)", "line 2: unclosed quote (read as …)") or EInputTooLarge.
SystemCells ReadSystemText(std::string_view text, const InputBound& bound);

// A rectangular block of cells to write, read one cell at a time, so that a save never
// holds the text of a whole block.
struct SavedCells {
    std::size_t rows = 0;
    std::size_t columns = 0;
    // Both counted from 0; the view lives until the next call.
    std::function<std::string_view(std::size_t row, std::size_t column)> cell;
};

// The block of rows that all have the length of the first.
SavedCells BlockOf(const TextRows& rows);
// The block of a grid's cells, read from the grid as it is written.
SavedCells BlockOf(const CellGrid& grid, const CellBlock& block);

// Fails with EMalformedText when a cell holds a line break, which no form reads back: "cell
// 2, 1 holds a line break, which the file cannot keep", naming the first such cell by its
// column and row, counted from 1.
void RequireKeepable(const SavedCells& block);

// The block as lines of the form, each ended by a line break, handed to write in pieces
// of about kWritePiece bytes (a cell longer than that in a piece of its own). A field is
// quoted where it must be for the text to read back as the same fields: in the tab-
// separated form one that holds a quote, a tab or a carriage return; in the ";" form one
// that holds ";", ",", a tab, a quote or a carriage return, or begins or ends with a
// space, so that a spreadsheet splitting at "," as well as ";" keeps the shape; in both,
// one that begins with a byte-order mark. Call RequireKeepable first.
inline constexpr std::size_t kWritePiece = 64 * 1024;
void WriteSystemText(const SavedCells& block, TextForm form, const std::function<void(std::string_view)>& write);

// The rows' text whole, refused as RequireKeepable refuses.
std::string WriteSystemText(const TextRows& rows, TextForm form);

}  // namespace kvento
