// SPDX-License-Identifier: GPL-3.0-or-later
#include "ForwardElimination.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "CheckedRows.h"
#include "EliminationSteps.h"
#include "PivotStepRows.h"
#include "RowWorkers.h"
#include "SolveDisplay.h"
#include "SourceBlock.h"
#include "SumColumn.h"
#include "UsableCpus.h"

namespace kvento {
namespace {

void SwapRows(CellGrid& working, std::int32_t a, std::int32_t b, std::int32_t lastColumn) {
    for (std::int64_t j = 1; j <= lastColumn; ++j) {
        const auto column = static_cast<std::int32_t>(j);
        // Copies: a view into the grid is no longer valid once it changes.
        const std::string textOfA(working.GetCell(column, a));
        const std::string textOfB(working.GetCell(column, b));
        working.SetCell(column, a, textOfB);
        working.SetCell(column, b, textOfA);
    }
}

}  // namespace

std::int32_t ForwardEliminate(const CellGrid& source, CellGrid& working, SolveDisplay& display,
                              EliminationListener* listener, const Computation& computation) {
    display.SetProgress(0);
    const std::int32_t n = FindSumColumn(source) - 1;
    display.SetGaugeVisible(true);
    display.SetThinkingLabelVisible(true);
    display.SetMaxValue(2 * std::int64_t{n});

    // Threads of their own only for a system whose first step, the largest, pays for them.
    const bool rowByRow = computation.checks == Computation::Checks::EveryRow && n >= 2;
    std::optional<RowWorkers> workers;
    if (rowByRow && computation.threads != 1 &&
        (std::int64_t{n} - 1) * (std::int64_t{n} + 1) >= computation.parallelStepCells) {
        const unsigned cpus = computation.cpus != 0 ? computation.cpus : UsableCpuCount();
        const unsigned threads = std::min(computation.threads == 0 ? cpus : computation.threads,
                                          ThreadsWithRoomForStacks());
        if (threads > 1) workers.emplace(threads, cpus, computation.startThread);
    }
    // A pool none of whose threads started is the solve's thread alone.
    RowWorkers* const shared = workers && workers->Count() > 1 ? &*workers : nullptr;

    CopySourceBlock(source, working, n, shared);
    if (listener != nullptr) listener->StepDone({0, n, working, {}, {}});
    display.ShowWorkingGrid();

    PivotRow pivotRow(working);
    std::optional<PivotStepRows> rows;
    if (rowByRow) rows.emplace(working, n, computation, shared);
    // Its room is reused from step to step.
    std::vector<std::int32_t> combinedRows;
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // A step with no zero pivot exchanges nothing and allocates nothing here.
        const std::vector<RowExchange> exchanges =
            IsZeroText(working.GetCell(k, k)) ? ExchangeZeroPivotRows(working) : std::vector<RowExchange>();
        combinedRows.clear();
        try {
            if (rows) {
                rows->Combine(k, exchanges, combinedRows);
            } else {
                pivotRow.StartStep(k);
                CombineRowsChecked(working, pivotRow, n, k, k + 1, combinedRows);
            }
        } catch (...) {
            // Told, not handled: the error leaves the solve as it came.
            if (listener != nullptr) listener->StepFailed({k, n, working, exchanges, combinedRows});
            throw;
        }
        if (listener != nullptr) listener->StepDone({k, n, working, exchanges, combinedRows});
        display.SetProgress(k);
    }
    display.SetProgress(n);
    return n;
}

std::vector<RowExchange> ExchangeZeroPivotRows(CellGrid& working) {
    // The working grid is laid out like the source grid, so this is n again.
    const std::int32_t m = FindSumColumn(working) - 1;
    std::vector<RowExchange> exchanges;
    // Every diagonal position, not only the pivot that started the pass; later
    // positions see the rows as exchanged.
    for (std::int32_t d = 1; d <= m - 1; ++d) {
        if (!IsZeroText(working.GetCell(d, d))) continue;
        for (std::int32_t r = d + 1; r <= m; ++r) {
            if (IsZeroText(working.GetCell(d, r))) continue;
            SwapRows(working, d, r, m + 1);
            exchanges.push_back({d, r});
            break;
        }
    }
    return exchanges;
}

}  // namespace kvento
