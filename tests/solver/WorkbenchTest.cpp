// SPDX-License-Identifier: GPL-3.0-or-later
// The operations both front ends share, on the one workbench of a run: the set-up, rows
// entered, solves with their outcome and record, and the blocks a save writes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Errors.h"
#include "MessageOf.h"
#include "RecordingDisplay.h"
#include "RecordingWindow.h"
#include "SeparatorScope.h"
#include "Workbench.h"

namespace kvento {
namespace {

using Requests = std::vector<std::string>;

class WorkbenchTest : public testing::Test {
protected:
    void SetUpFor(const std::string& sizeText) {
        window_.edit1 = sizeText;
        bench_.SetUp(window_);
    }
    // Set up for as many unknowns as rows, the rows typed from the first cell.
    void Enter(const TextRows& rows) {
        SetUpFor(std::to_string(rows.size()));
        bench_.EnterRows(GridRole::Source, 1, 1, rows);
    }
    std::string Cell(GridRole grid, std::int32_t column, std::int32_t row) const {
        return std::string(bench_.Grids().Of(grid).GetCell(column, row));
    }
    TextRows Results() const { return bench_.SavedBlock(GridRole::Results); }

    test::SeparatorScope separator_{','};
    test::RecordingWindow window_;
    test::RecordingDisplay display_;
    Workbench bench_;
};

TEST_F(WorkbenchTest, SetUpAsksTheWindowForTheSizeEachTimeASizeIsSet) {
    SetUpFor("2");
    EXPECT_EQ(window_.edit1Reads, 4);
    EXPECT_EQ(bench_.Grids().source.ColCount(), 4);
    EXPECT_EQ(bench_.Grids().results.ColCount(), 3);
    EXPECT_EQ(Cell(GridRole::Source, 3, 0), "Сумма");
}

// From the given cell on; what would fall beyond the grid's size is left out, and rows
// of any width are taken as they come.
TEST_F(WorkbenchTest, RowsAreEnteredFromTheirCellWithinTheGrid) {
    SetUpFor("2");  // 4 columns, 3 rows
    bench_.EnterRows(GridRole::Working, 2, 2, {{"a", "b", "beyond"}, {"c"}, {"beyond"}});
    EXPECT_EQ(Cell(GridRole::Working, 2, 2), "a");
    EXPECT_EQ(Cell(GridRole::Working, 3, 2), "b");
    EXPECT_EQ(Cell(GridRole::Working, 2, 0), "X2");  // above the first cell: untouched
    // The headers, the row numbers, "a" and "b": "c" would fall into row 3, the rest into column 4.
    EXPECT_EQ(bench_.Grids().working.StoredCellCount(), 3u + 2u + 2u);

    const SystemCells system = ReadSystemText("1\t2\t3\n4\t5\t6\n", InputBound([] { return ~std::uint64_t{0}; }));
    bench_.EnterRows(GridRole::Source, 1, 1, system);
    EXPECT_EQ(bench_.SavedBlock(GridRole::Source), (TextRows{{"1", "2", "3"}, {"4", "5", "6"}}));
    bench_.EnterRows(GridRole::Results, 2, 1, system);
    EXPECT_EQ(Results(), (TextRows{{"", "1"}}));
}

TEST_F(WorkbenchTest, TheOutcomeComesAfterTheDisplayWasAskedToShowIt) {
    Enter({{"1", "1", "1"}, {"1", "1", "2"}});
    EXPECT_EQ(bench_.Solve(display_), Outcome::NoSolution);
    EXPECT_EQ(std::count(display_.requests.begin(), display_.requests.end(), "message Система не имеет решений"), 1);

    display_.requests.clear();
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    EXPECT_EQ(bench_.Solve(display_), Outcome::Solved);
    EXPECT_EQ(std::count_if(display_.requests.begin(), display_.requests.end(),
                            [](const std::string& request) { return request.starts_with("message"); }),
              0);
    EXPECT_EQ(Results(), (TextRows{{"1", "3"}}));
}

// The free unknowns draw from the workbench's own generator, which goes on through
// the run from solve to solve, set-ups included; another run starts afresh.
TEST_F(WorkbenchTest, FreeUnknownsDrawFromTheRunsGenerator) {
    const TextRows freeSecond{{"1", "1", "2"}, {"2", "2", "4"}};
    Enter(freeSecond);
    bench_.Solve(display_);
    EXPECT_EQ(Results(), (TextRows{{"3", "-1"}}));
    Enter(freeSecond);
    bench_.SolveRecorded(display_);
    EXPECT_EQ(Results(), (TextRows{{"8", "-6"}}));

    Workbench another;
    another.SetUp(window_);
    another.EnterRows(GridRole::Source, 1, 1, freeSecond);
    another.Solve(display_);
    EXPECT_EQ(another.SavedBlock(GridRole::Results), (TextRows{{"3", "-1"}}));
}

struct RecordedCase {
    const char* name;
    TextRows rows;
    StepRecord::End end;
    std::string message;
};

void PrintTo(const RecordedCase& c, std::ostream* os) { *os << c.name; }

class RecordedSolve : public WorkbenchTest, public testing::WithParamInterface<RecordedCase> {};

// The record names how the solve ended, an error included, which still passes on.
TEST_P(RecordedSolve, EndsAsTheSolveEnded) {
    Enter(GetParam().rows);
    if (GetParam().end == StepRecord::End::Failed) {
        EXPECT_EQ(test::MessageOf([&] { bench_.SolveRecorded(display_); }), GetParam().message);
    } else {
        EXPECT_EQ(bench_.SolveRecorded(display_) == Outcome::Solved, GetParam().end == StepRecord::End::Solved);
    }
    ASSERT_NE(bench_.Record(), nullptr);
    EXPECT_EQ(bench_.Record()->Ending(), GetParam().end);
    EXPECT_EQ(bench_.Record()->Message(), GetParam().message);
    EXPECT_EQ(bench_.Record()->StepCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordedSolve, testing::Values(
    RecordedCase{"solved", {{"2", "1", "5"}, {"1", "3", "10"}}, StepRecord::End::Solved, ""},
    RecordedCase{"no solution", {{"1", "1", "1"}, {"1", "1", "2"}}, StepRecord::End::NoSolution, ""},
    // Every step done; the right-hand side is no number in the back substitution.
    RecordedCase{"failed", {{"1", "0", "x"}, {"0", "1", "1"}}, StepRecord::End::Failed,
                 "'x' is not a valid floating point value"}
));

// A record already handed out stays whole while the next solve makes its own; a
// set-up, even a failed one, takes the workbench's away.
TEST_F(WorkbenchTest, ARecordOutlivesTheNextSolveAndGoesWithASetUp) {
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    bench_.SolveRecorded(display_);
    const std::shared_ptr<const StepRecord> shown = bench_.Record();
    bench_.EnterRows(GridRole::Source, 1, 1, {{"4"}});
    bench_.SolveRecorded(display_);
    ASSERT_NE(bench_.Record(), shown);
    EXPECT_EQ(shown->TextAt(1, 1, 0), "2");
    EXPECT_EQ(bench_.Record()->TextAt(1, 1, 0), "4");

    bench_.Solve(display_);
    EXPECT_NE(bench_.Record(), nullptr);  // a solve not recorded leaves the record alone
    window_.edit1 = "x";
    EXPECT_EQ(test::MessageOf([&] { bench_.SetUp(window_); }), "'x' is not a valid integer value");
    EXPECT_EQ(bench_.Record(), nullptr);
}

TEST_F(WorkbenchTest, SavedBlocksNeedASystem) {
    for (const GridRole grid : {GridRole::Source, GridRole::Working, GridRole::Results})
        EXPECT_TRUE(bench_.SavedBlock(grid).empty());
    EXPECT_FALSE(bench_.HasSystem());

    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    EXPECT_TRUE(bench_.HasSystem());
    bench_.Solve(display_);
    EXPECT_EQ(bench_.SavedBlock(GridRole::Source), (TextRows{{"2", "1", "5"}, {"1", "3", "10"}}));
    EXPECT_EQ(bench_.SavedBlock(GridRole::Working), (TextRows{{"2", "1", "5"}, {"0", "-5", "-15"}}));
    EXPECT_EQ(Results(), (TextRows{{"1", "3"}}));

    // n is the source grid's, whatever the other grids hold.
    bench_.Grids().source.SetCell(3, 0, "");
    EXPECT_FALSE(bench_.HasSystem());
    EXPECT_TRUE(bench_.SavedBlock(GridRole::Working).empty());
}

}  // namespace
}  // namespace kvento
