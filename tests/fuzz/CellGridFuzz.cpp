// SPDX-License-Identifier: GPL-3.0-or-later
// A sequence of grid operations decoded from the bytes, run on a CellGrid and on a plain
// model of the grid's rules (a map of texts, the sizes and the fixed counts); every
// result, every error and the stored cells must agree.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "Errors.h"
#include "FuzzSupport.h"
#include "Headers.h"
#include "SumColumn.h"

namespace {

using kvento::CellGrid;
using kvento::fuzz::ByteReader;
using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

// The grid's rules written plainly.
struct ModelGrid {
    // Row comes first in the key, so the cells of row 0 stand together at the front, in order of
    // column. ModelSumColumn and RequireSameCells rely on that order. An empty text is never kept:
    // the fuzz loop erases the key instead, so size() counts cells that hold text.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells;  // (row, column): rows in order
    std::int64_t colCount;
    std::int64_t rowCount;
    std::int64_t fixedCols = 1;
    std::int64_t fixedRows = 1;

    // Counts below 1 become 1, then the fixed counts are cut to leave at least one line that is
    // not fixed. With cols = -1, colCount is 1 and fixedCols drops from 1 to 0; with cols = 5 they
    // are 5 and 1.
    ModelGrid(std::int64_t cols, std::int64_t rows) : colCount(cols < 1 ? 1 : cols), rowCount(rows < 1 ? 1 : rows) {
        if (fixedCols > colCount - 1) fixedCols = colCount - 1;
        if (fixedRows > rowCount - 1) fixedRows = rowCount - 1;
    }

    // False when the size is refused; the model then keeps every count.
    static bool SetSize(std::int64_t value, std::int64_t& count, std::int64_t& fixed) {
        if (value < 1) value = 1;
        // Both counts are written after this test, so a refused size changes neither. The bound is
        // a number here, not CellGrid::kMaxSize, so a grid that starts refusing at another size
        // disagrees with the model.
        if (value > 134217725) return false;
        // The fixed count shrinks with the size but does not grow back: from 5 columns with 1
        // fixed, size 1 leaves 0 fixed, and a later size 5 still has 0 fixed.
        if (value <= fixed) fixed = value - 1;
        count = value;
        return true;
    }

    // The arguments come as column, row, while the key is row, column. A missing cell reads as an
    // empty text, just as one that was set to an empty text.
    std::string Get(std::int32_t column, std::int32_t row) const {
        const auto found = cells.find({row, column});
        return found == cells.end() ? std::string() : found->second;
    }
};

// The column of the first header "Сумма" in row 0, or -1 when there is none.
std::int64_t ModelSumColumn(const ModelGrid& model) {
    // The walk starts at the smallest key of row 0 and stops at the first key of another row, so
    // with the header in columns 5 and 2 the answer is 2. The whole text must match.
    for (auto it = model.cells.lower_bound({0, 0}); it != model.cells.end() && it->first.first == 0; ++it)
        if (it->second == kvento::kSumHeader) return it->first.second;
    return -1;
}

std::string Cell(std::int32_t column, std::int32_t row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Mostly a few small indexes, so that cells meet again; now and then one at a limit.
std::int32_t DecodeIndex(ByteReader& in) {
    const std::uint8_t b = in.Byte();
    // Values 200 to 255 go on to the switch, where each remainder has 7 of the 56 values.
    if (b < 200) return b % 8;
    switch (b % 8) {
        case 0: return -1;
        case 1: return INT32_MIN;
        case 2: return INT32_MAX;
        case 3: return CellGrid::kMaxSize;
        case 4: return static_cast<std::int32_t>(in.Word() | 0x80000000u);  // any negative index
        case 5: return static_cast<std::int32_t>(in.Word() & 0x7FFFFFFFu);  // any index
        // Remainders 6 and 7 land here and give 14 and 15, just beyond the common indexes 0 to 7.
        default: return 8 + b % 8;
    }
}

std::int64_t DecodeSize(ByteReader& in) {
    const std::uint8_t b = in.Byte();
    if (b < 200) return b % 12 - 2;  // -2 to 9: below 1, the fixed lines, and small sizes
    switch (b % 10) {
        case 0: return INT32_MIN;
        case 1: return INT64_MIN;
        case 2: return CellGrid::kMaxSize - 1;
        case 3: return CellGrid::kMaxSize;
        case 4: return CellGrid::kMaxSize + 1;
        case 5: return INT32_MAX;
        case 6: return INT64_MAX;
        case 7: return static_cast<std::int32_t>(in.Word());
        // The word is widened before the shift, so the result can pass 32 bits: the word
        // 0x01000000 gives 2^32, which would turn into 0 if the size were narrowed on its way.
        default: return static_cast<std::int64_t>(in.Word()) << 8;
    }
}

std::string DecodeText(ByteReader& in) {
    const std::uint8_t b = in.Byte();
    // One byte chooses both the kind of text and its letter: 2 gives 23 times 'c', 10 gives 23
    // times 'k'.
    switch (b % 8) {
        case 0: return "";
        case 1: return std::string(kvento::kSumHeader);
        case 2: return std::string(23, static_cast<char>('a' + b % 26));  // the longest text kept inline
        case 3: return std::string(24, static_cast<char>('A' + b % 26));  // the shortest kept on the heap
        case 4: {
            // Gives 24 to 279 characters. The length is read in its own statement, before the fill
            // byte, so the order of the two reads is fixed.
            const std::size_t length = 24 + in.Byte();
            return std::string(length, static_cast<char>(in.Byte()));
        }
        // Remainders 5 to 7 take 0 to 7 bytes: b = 45 has remainder 5 and asks for 45 / 8 % 8 = 5
        // bytes. Near the end of the input there may be fewer.
        default: return std::string(in.Bytes(b / 8 % 8));  // short raw bytes, NUL included
    }
}

// Runs a call that names a cell; true when it ran, false when it failed as the index requires.
template <typename Call>
bool WithIndex(std::int32_t column, std::int32_t row, const char* what, Call call) {
    // For column -1 and row -2 the message must name -2. When neither is negative the value goes
    // unused, since the first Require in the handler stops the run.
    const std::int32_t bad = row < 0 ? row : column;  // the row is checked first
    // Only a negative index may fail. The sizes play no part, so a cell far outside ColCount and
    // RowCount must still work.
    const bool expectFailure = row < 0 || column < 0;
    try {
        call();
    } catch (const kvento::EIndexOutOfBounds& error) {
        Require(expectFailure, std::string(what) + " of " + Cell(column, row) + " fails: " + error.Message());
        Require(error.Message() == "List index out of bounds (" + std::to_string(bad) + ")",
                std::string(what) + " of " + Cell(column, row) + " fails with " + Quoted(error.Message()));
        // The grid refused the cell as expected; on false the callers leave the model as it was.
        return false;
    } catch (const std::exception& error) {
        kvento::fuzz::Finding(std::string(what) + " of " + Cell(column, row) + " throws " + Quoted(error.what()));
    }
    // Reached only when the call returned normally, since Finding does not return.
    Require(!expectFailure, std::string(what) + " of " + Cell(column, row) + " does not fail");
    return true;
}

void RequireSameSize(const CellGrid& grid, const ModelGrid& model, const std::string& after) {
    Require(grid.ColCount() == model.colCount && grid.RowCount() == model.rowCount &&
                grid.FixedCols() == model.fixedCols && grid.FixedRows() == model.fixedRows,
            "after " + after + " the grid is " + std::to_string(grid.ColCount()) + " by " +
                std::to_string(grid.RowCount()) + " with fixed " + std::to_string(grid.FixedCols()) + ", " +
                std::to_string(grid.FixedRows()) + "; the model gives " + std::to_string(model.colCount) + " by " +
                std::to_string(model.rowCount) + " with fixed " + std::to_string(model.fixedCols) + ", " +
                std::to_string(model.fixedRows));
}

// The model is resized first and its verdict kept; then the grid must accept or refuse the same
// value. The flag must name the same dimension that the callable sets.
template <typename SetCount>
void Resize(CellGrid& grid, ModelGrid& model, std::int64_t value, bool columns, SetCount set) {
    const std::string what = std::string(columns ? "ColCount " : "RowCount ") + std::to_string(value);
    const bool accepted = columns ? ModelGrid::SetSize(value, model.colCount, model.fixedCols)
                                  : ModelGrid::SetSize(value, model.rowCount, model.fixedRows);
    try {
        set(value);
        // A failed Require aborts instead of throwing, so the handlers below cannot swallow it.
        Require(accepted, what + " is accepted");
    } catch (const kvento::EGridTooLarge& error) {
        Require(!accepted, what + " fails with " + Quoted(error.Message()));
        Require(error.Message() == "Grid too large for operation", what + " fails with " + Quoted(error.Message()));
    } catch (const std::exception& error) {
        kvento::fuzz::Finding(what + " throws " + Quoted(error.what()));
    }
    // Runs after a refusal too: a refused size must leave all four counts alone, and an accepted
    // one must not touch the other dimension.
    RequireSameSize(grid, model, what);
}

// Blocks small enough to be looked up cell by cell and large enough for a pass over the
// store, each with and without the header lines, visit the model's cells in them.
void RequireSameBlocks(const CellGrid& grid, const ModelGrid& model) {
    // With the last index as a bound, a visit must stop there without stepping past it, as there
    // is no next 32-bit index.
    constexpr std::int32_t kLast = INT32_MAX;
    for (const kvento::CellBlock block : {kvento::CellBlock{0, 0, kLast, kLast}, kvento::CellBlock{1, 1, kLast, kLast},
                                          kvento::CellBlock{0, 0, 3, 3}, kvento::CellBlock{2, 1, 5, 6},
                                          kvento::CellBlock{1, 0, kLast, 2}, kvento::CellBlock{0, 3, 4, kLast},
                                          kvento::CellBlock{kLast, kLast, kLast, kLast}}) {
        const std::string name = "the block " + Cell(block.left, block.top) + " to " + Cell(block.right, block.bottom);
        std::size_t visited = 0;
        grid.VisitBlock(block, [&](std::int32_t column, std::int32_t row, std::string_view text) {
            ++visited;
            // A visited cell without text would pass this test, because Get gives an empty text
            // for it as well; the count after the visit catches it.
            Require(block.Contains(column, row) && model.Get(column, row) == text,
                    name + " visits " + Quoted(text) + " at " + Cell(column, row));
            return true;
        });
        // The callback cannot notice a cell that was skipped, so the expected number is counted
        // from the model, whose keys hold the row first.
        std::size_t inBlock = 0;
        for (const auto& [at, text] : model.cells) inBlock += block.Contains(at.second, at.first) ? 1 : 0;
        Require(visited == inBlock, name + " visits " + std::to_string(visited) + " cells, not " +
                                        std::to_string(inBlock));
    }
}

// Every stored cell, by every way the grid offers to see it.
void RequireSameCells(const CellGrid& grid, const ModelGrid& model) {
    // Equal counts here, together with each model cell reading back its text below, leave no room
    // for an extra stored cell.
    Require(grid.StoredCellCount() == model.cells.size(),
            "the grid stores " + std::to_string(grid.StoredCellCount()) + " cells, the model " +
                std::to_string(model.cells.size()));
    // The views are compared after the visit has ended, so the grid must not change in between.
    std::vector<std::pair<std::int32_t, std::string_view>> headerRow;
    grid.VisitHeaderRow([&](std::int32_t column, std::string_view text) {
        headerRow.emplace_back(column, text);
        return true;
    });
    // Serves both as the count of row 0 cells and as the position in headerRow that the next one
    // must hold. The model gives row 0 by rising column, so the visit has to do the same.
    std::size_t headerCells = 0;
    std::size_t bodyCells = 0;
    for (const auto& [at, text] : model.cells) {
        const auto [row, column] = at;
        Require(grid.GetCell(column, row) == text,
                Cell(column, row) + " reads " + Quoted(grid.GetCell(column, row)) + ", not " + Quoted(text));
        if (row == 0) {
            Require(headerCells < headerRow.size() && headerRow[headerCells].first == column &&
                        headerRow[headerCells].second == text,
                    "row 0 does not list " + Cell(column, row) + " in its place");
            // Cells of column 0 below row 0 count as neither header nor body, but their texts have
            // been compared above.
            ++headerCells;
        } else if (column != 0) {
            ++bodyCells;
        }
    }
    // Entries left over here were visited by the grid without a matching cell in the model.
    Require(headerRow.size() == headerCells, "row 0 lists cells that hold no text");
    Require(grid.BodyCellCount() == bodyCells, "the body counts " + std::to_string(grid.BodyCellCount()) +
                                                   " cells, not " + std::to_string(bodyCells));
    std::size_t visited = 0;
    grid.VisitBody([&](std::int32_t column, std::int32_t row, std::string_view text) {
        ++visited;
        Require(column >= 1 && row >= 1 && model.Get(column, row) == text,
                "the body holds " + Quoted(text) + " at " + Cell(column, row));
    });
    Require(visited == bodyCells, "the body visits " + std::to_string(visited) + " cells");
    RequireSameBlocks(grid, model);
}

}  // namespace

// Each input starts with a fresh grid and model, so a saved input replays on its own. The first
// two bytes give the sizes, and the rest is a run of operations, each a selecting byte followed by
// its operands.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::int32_t startCols = in.Byte() % 18 - 1;  // -1 to 16
    const std::int32_t startRows = in.Byte() % 18 - 1;
    CellGrid grid(startCols, startRows);
    ModelGrid model(startCols, startRows);
    RequireSameSize(grid, model, "creating the grid");

    // Each step reads at least its selecting byte, so the loop ends with the input; the limit
    // bounds the time spent on long ones.
    for (int step = 0; step < 4096 && !in.AtEnd(); ++step) {
        switch (in.Byte() % 6) {
            case 0: {
                // Column, row and text are read in separate statements because the order in which
                // call arguments are evaluated is not fixed, and the same bytes must always give
                // the same operation.
                const std::int32_t column = DecodeIndex(in);
                const std::int32_t row = DecodeIndex(in);
                const std::string text = DecodeText(in);
                if (WithIndex(column, row, "SetCell", [&] { grid.SetCell(column, row, text); })) {
                    if (text.empty())
                        model.cells.erase({row, column});
                    else
                        model.cells[{row, column}] = text;
                }
                // Holds for a refused index as well as for a write: setting a cell at column
                // 2147483647 must not enlarge the grid.
                RequireSameSize(grid, model, "SetCell");
                Require(grid.StoredCellCount() == model.cells.size(), "SetCell of " + Cell(column, row) + " with " +
                                                                          Quoted(text) + " leaves " +
                                                                          std::to_string(grid.StoredCellCount()) +
                                                                          " cells stored");
                break;
            }
            case 1: {
                const std::int32_t column = DecodeIndex(in);
                const std::int32_t row = DecodeIndex(in);
                std::string text;
                if (WithIndex(column, row, "GetCell", [&] { text = grid.GetCell(column, row); })) {
                    Require(text == model.Get(column, row), Cell(column, row) + " reads " + Quoted(text) + ", not " +
                                                                Quoted(model.Get(column, row)));
                }
                break;
            }
            case 2: {
                const std::int64_t value = DecodeSize(in);
                Resize(grid, model, value, true, [&](std::int64_t v) { grid.SetColCount(v); });
                break;
            }
            case 3: {
                const std::int64_t value = DecodeSize(in);
                Resize(grid, model, value, false, [&](std::int64_t v) { grid.SetRowCount(v); });
                break;
            }
            case 4: {
                const std::int64_t expected = ModelSumColumn(model);
                // Stays -1 when EHeaderNotFound is caught, which is also the model's answer for no
                // header, so one comparison covers both outcomes.
                std::int64_t found = -1;
                try {
                    found = kvento::FindSumColumn(grid);
                } catch (const kvento::EHeaderNotFound&) {
                } catch (const std::exception& error) {
                    kvento::fuzz::Finding("FindSumColumn throws " + Quoted(error.what()));
                }
                Require(found == expected, "FindSumColumn gives " + std::to_string(found) + ", not " +
                                               std::to_string(expected) + " (-1: no header)");
                break;
            }
            default: {
                // A header in row 0, where the number of unknowns is looked for.
                const std::int32_t column = DecodeIndex(in);
                // Row 0 is valid, so only a negative column can fail here. Repeated headers make
                // the search choose among several columns.
                if (WithIndex(column, 0, "SetCell", [&] { grid.SetCell(column, 0, kvento::kSumHeader); }))
                    model.cells[{0, column}] = std::string(kvento::kSumHeader);
                break;
            }
        }
    }
    // The full comparison visits the cells many times over, so it runs once, after the last step;
    // the steps themselves check the sizes, the stored count or the one result they ask for.
    RequireSameCells(grid, model);
    return 0;
}
