// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three grids set up for the rows of a system, and a solve on them, as pressing
// the set-up and the solve button would do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "MessageOf.h"
#include "RandomGenerator.h"
#include "RecordingDisplay.h"
#include "RecordingWindow.h"
#include "SeparatorScope.h"
#include "SetUpMatrix.h"
#include "Solve.h"

namespace kvento::test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

class SolverFixture : public testing::Test {
protected:
    // Sets up for as many unknowns as there are rows and types the rows into the source grid.
    void Enter(const Rows& rows) {
        window_.edit1 = IntegerToText(static_cast<std::int32_t>(rows.size()));
        SetUpMatrix(window_, grids_);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                source().SetCell(static_cast<std::int32_t>(c + 1), static_cast<std::int32_t>(r + 1), rows[r][c]);
    }

    Outcome RunSolve() {
        display_.requests.clear();
        return Solve(grids_, display_, generator_);
    }

    // The message of the error a solve raises; one that raises none fails the test.
    std::string SolveFailing(CallSite where = CallSite::Here()) {
        return MessageOf([this] { RunSolve(); }, where);
    }

    // Rows 1 to n, columns 1 to n + 1 of the working grid.
    Rows WorkingRows() const {
        const auto n = static_cast<std::int32_t>(grids_.source.RowCount() - 1);
        Rows rows;
        for (std::int32_t r = 1; r <= n; ++r) {
            Row row;
            for (std::int32_t c = 1; c <= n + 1; ++c) row.emplace_back(grids_.working.GetCell(c, r));
            rows.push_back(row);
        }
        return rows;
    }

    // Row 1 of the results grid, columns 1 to n.
    Row Results() const {
        Row row;
        for (std::int32_t c = 1; c < grids_.results.ColCount(); ++c) row.emplace_back(grids_.results.GetCell(c, 1));
        return row;
    }

    CellGrid& source() { return grids_.source; }
    CellGrid& working() { return grids_.working; }
    CellGrid& results() { return grids_.results; }

    SeparatorScope separator_{','};
    RecordingWindow window_;
    MatrixGrids grids_;
    RecordingDisplay display_;
    RandomGenerator generator_;  // as at program start
};

}  // namespace kvento::test
