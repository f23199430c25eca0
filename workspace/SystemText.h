#pragma once

// A system of n equations as the text of a file or of standard input: n lines of n + 1
// fields, the coefficients and the right-hand side, in any of the forms of
// DelimitedText.h. The one reader of systems, for the window and kvento-solve alike.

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
// Fails with EMalformedText ("the input holds no equations", "line 2 has 1 fields; 2
// lines need 3 fields each", "line 2: unclosed quote") or EInputTooLarge.
SystemCells ReadSystemText(std::string_view text, const InputBound& bound);

// The rows as tab-separated lines, or as ";"-separated values, each line ended. A cell
// holding a line break cannot be kept by either form, nor one holding a tab or a
// carriage return by the tab-separated one: EMalformedText names the first such cell by
// its column and row, counted from 1.
std::string WriteSystemText(const TextRows& rows, TextForm form);
// A rectangular block of cells to write, read one cell at a time, so that a save never
// holds the text of a whole block.
struct SavedCells {
    std::size_t rows = 0;
    std::size_t columns = 0;
    // Both counted from 0; the view lives until the next call.
    std::function<std::string_view(std::size_t row, std::size_t column)> cell;
};

// The block of a grid's cells.
SavedCells BlockOf(const CellGrid& grid, const CellBlock& block);

// The block written as WriteSystemText writes rows, handed to write a line at a time, so
// that a block of any size is never held whole. A cell the form cannot keep fails when
// the writing reaches it, counted from the block's first cell.
void WriteSystemText(const SavedCells& block, TextForm form, const std::function<void(std::string_view)>& write);

}  // namespace kvento
