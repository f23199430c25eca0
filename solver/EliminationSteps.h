// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The elimination step by step: what each step of ForwardEliminate changed in the
// working grid, for a listener that follows it (a printout of every step, a record of
// every step's changed cells) without reading the whole grid after each step.
//
// Rows are the working grid's own rows, counted from 1 as CellGrid counts them (row 0
// holds the headers), so that equation r of the system is row r. Every change a step
// makes is to columns 1 to n + 1 of the rows it names.

#include <cstdint>
#include <span>

namespace kvento {

class CellGrid;

// Two rows whose texts traded places, in every column 1 to n + 1; upper < lower.
struct RowExchange {
    std::int32_t upper;
    std::int32_t lower;

    friend bool operator==(const RowExchange&, const RowExchange&) = default;
};

struct EliminationStep {
    // 0 for the copy of the source block, which may have rewritten any of rows 1 to n
    // and names no rows; else the pivot step k, whose pivot row is row k.
    std::int32_t k;
    std::int32_t n;
    // The grid after the step; valid, as are the spans, during the call only.
    const CellGrid& working;
    // The exchanges of the step, in the order made: applied one after the other to the
    // rows as they stood before the step, they give the rows before any combination.
    // The pass looks at every diagonal position, not only the pivot's, so a step can
    // exchange rows below the pivot row too, and one row more than once.
    std::span<const RowExchange> exchanges;
    // The rows below k that were combined with the pivot row, ascending: every column
    // 1 to n + 1 rewritten, after the exchanges. A row below the pivot whose cell in
    // column k is "0" is left alone and not named.
    std::span<const std::int32_t> combinedRows;
};

// Learns of each step once its writes are done, on the thread that runs the solve and
// before the solve goes on; it must not change the grids. A step that raises an error
// is not reported as done, so the last step reported done is the last one completed.
class EliminationListener {
public:
    virtual ~EliminationListener() = default;
    virtual void StepDone(const EliminationStep& step) = 0;
    // A pivot step that raised an error, as the error left it, before the error goes on
    // to the caller: its exchanges, and the rows combined in it before the row that
    // failed. The error is the solve's, so nothing may escape from here.
    virtual void StepFailed(const EliminationStep& /*step*/) noexcept {}
};

}  // namespace kvento
