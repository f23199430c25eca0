// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a pivot step combined a row at a time, side by side on several threads.
//
// Each row's texts are read first; its arithmetic then runs with no test between steps,
// and the exception flags, which are sticky, are tested once at its end, in the thread
// that computed it. A row that passes is written in place. A row that fails (a text that
// is no number, an error flag) has nothing written from it: the step keeps the rows
// before it, undoes any row after it that a thread wrote meanwhile, and computes it
// again from its texts with the checked steps of CheckedRows.h, which raise the error
// the rule raises and leave its cells as the rule leaves them. So the result is the
// rule's in every respect, and the grid's observer hears of the rows kept, in order,
// from the solve's thread.

#include <atomic>
#include <cstdint>
#include <vector>

#include "CellGrid.h"
#include "Computation.h"
#include "EliminationSteps.h"
#include "RowWorkers.h"

namespace kvento {

class PivotStepRows {
public:
    // Steps large enough are spread over the workers, when there are any.
    PivotStepRows(CellGrid& working, std::int32_t n, const Computation& computation, RowWorkers* workers);

    // Every row below the pivot row k whose cell in column k is not "0", combined with
    // the pivot row and appended to combinedRows, ascending; raises the first error
    // of the rule, row by row and column by column. The exchanges are those the step
    // made before.
    void Combine(std::int32_t k, std::span<const RowExchange> exchanges, std::vector<std::int32_t>& combinedRows);

private:
    enum class Outcome : unsigned char { NotDone, Skipped, Combined, CombinedOverLongTexts, Failed };
    // A cell's text from before the step wrote it, kept so that its row can be undone.
    struct alignas(32) Undo {
        ReplacedText old;
        std::int64_t column;
    };
    // What one thread works with, kept from step to step.
    struct Scratch {
        std::vector<StoredCell> cells;    // columns 0 to n + 1, 0 unused
        std::vector<long double> values;  // likewise
    };

    bool ReadPivotRow(std::int32_t k);
    void CombineChecked(std::int32_t k, std::int32_t first, std::vector<std::int32_t>& combinedRows);
    void CombineRows(std::int32_t k, unsigned threads, Scratch& scratch) noexcept;
    Outcome CombineRow(std::int32_t k, std::int32_t i, std::int32_t next, Scratch& scratch) noexcept;
    void KeepOrUndo(std::int32_t k, std::int32_t firstFailure, std::vector<std::int32_t>& combinedRows);
    std::span<Undo> UndoOf(std::int32_t k, std::int32_t i);
    std::int64_t Columns() const { return std::int64_t{n_} + 1; }

    CellGrid& working_;
    const std::int32_t n_;
    const Computation computation_;
    RowWorkers* const workers_;
    std::vector<Scratch> scratch_;       // one for each thread
    std::vector<StoredCell> pivotCells_;  // columns 0 to n + 1, 0 unused
    std::vector<long double> pivotRow_;   // likewise
    // For each row, how many of its first columns are known to hold "0", from the texts
    // last written into it: written by the thread that wrote the row.
    std::vector<std::int32_t> zeros_;
    // The step's rows k + 1 to n, from index 0: each written by the thread that
    // computed the row, read by the solve's thread once all have finished.
    std::vector<Outcome> outcomes_;
    std::vector<Undo> undo_;                // room for n + 1 a row
    std::vector<std::int32_t> undoCounts_;  // how many a row has
    bool undoKept_ = false;                 // whether the step keeps them
    std::atomic<std::int32_t> nextRow_{0};
    std::atomic<std::int32_t> firstFailure_{0};
};

}  // namespace kvento
