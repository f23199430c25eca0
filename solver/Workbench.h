// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both front ends do with a system, the window on its buttons and kvento-solve on
// its input: the three grids, the generator the free unknowns draw from through the
// whole run, and the record of the last recorded solve. Each front end makes one for its
// run; its handlers are thin bindings of these operations.

#include <cstdint>
#include <memory>
#include <optional>

#include "Computation.h"
#include "MatrixGrids.h"
#include "Outcome.h"
#include "RandomGenerator.h"
#include "StepRecord.h"
#include "SystemText.h"

namespace kvento {

class EliminationListener;
class MatrixWindow;
class SolveDisplay;

class Workbench {
public:
    MatrixGrids& Grids() { return grids_; }
    const MatrixGrids& Grids() const { return grids_; }

    // "Ввести": the grids set up for the number the window's size field holds, asked for
    // each time a size is set (SetUpMatrix). The record of the last solve goes first,
    // also when the set-up then fails: it belongs to a system no longer shown.
    void SetUp(MatrixWindow& window);

    // Writes rows of cells into the grid from (column, row) on, cell by cell through
    // SetCell; what would fall beyond the grid's size is left out. The one paste of rows
    // of cells (GridEdits.h), unrecorded: the window's grids record theirs in their
    // histories.
    void EnterRows(GridRole grid, std::int32_t column, std::int32_t row, const SystemCells& cells);
    void EnterRows(GridRole grid, std::int32_t column, std::int32_t row, const TextRows& rows);

    // "Найти неизвестные переменные" (Solve.h): the outcome, after the display has been
    // asked to show what it means; an error stays an exception. A listener, when
    // given, follows the elimination step by step.
    Outcome Solve(SolveDisplay& display, EliminationListener* steps = nullptr, const Computation& computation = {});
    // The same, recorded step by step when the system is small enough (StepRecorder.h):
    // Record() is then the new record, whole or as far as the solve came, however the
    // solve ended, while whoever holds the last one still can show it.
    Outcome SolveRecorded(SolveDisplay& display);
    // The record of the last recorded solve since the last set-up, or none.
    const std::shared_ptr<const StepRecord>& Record() const { return record_; }

    // Whether a set-up has given the source grid at least one unknown.
    bool HasSystem() const;
    // Where the block a save of the grid writes lies: rows 1 to n of columns 1 to n + 1,
    // or of the results, row 1 of columns 1 to n; n is the source grid's number of
    // unknowns. None when there is no system.
    std::optional<CellBlock> SavedArea(GridRole grid) const;
    // That block's texts, row by row; empty when there is no system.
    TextRows SavedBlock(GridRole grid) const;

private:
    MatrixGrids grids_;
    RandomGenerator generator_;  // as at the program's start, never reseeded
    std::shared_ptr<const StepRecord> record_;
};

}  // namespace kvento
