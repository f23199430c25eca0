// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>

#include <string>
#include <vector>


#include "LimitScope.h"
#include "Errors.h"
#include "MatrixGrids.h"
#include "MessageOf.h"
#include "RecordingWindow.h"
#include "SetUpMatrix.h"

namespace kvento {
namespace {

using Row = std::vector<std::string>;

// The range may run past the grid's width: cells are read from the store by column number, and one
// with no text gives "". Tests ask for a column too many to see what lies beyond the last one.
Row RowOf(const CellGrid& grid, std::int32_t row, std::int32_t columns) {
    Row texts;
    for (std::int32_t c = 0; c < columns; ++c) texts.emplace_back(grid.GetCell(c, row));
    return texts;
}

// Each test gets a fresh window and fresh grids, while several Run calls within one test work on
// the same ones. That is how the later tests see what a second set-up keeps from the first.
class SetUp : public testing::Test {
protected:
    // An exception from the set-up passes through to the test, with edit1 already holding the new
    // text.
    void Run(const std::string& edit1) {
        window_.edit1 = edit1;
        SetUpMatrix(window_, grids_);
    }
    // Stands for the user's typing. It writes straight to the source grid, so neither the window's
    // requests nor the working grid change.
    void Type(std::int32_t column, std::int32_t row, const std::string& text) {
        grids_.source.SetCell(column, row, text);
    }
    test::RecordingWindow window_;
    MatrixGrids grids_;
    // These references are bound to parts of grids_, so they stay declared after it: members are
    // initialized in the order of declaration.
    CellGrid& source_ = grids_.source;
    CellGrid& working_ = grids_.working;
    CellGrid& results_ = grids_.results;
};

TEST_F(SetUp, RequestsInTheirOrderAndFourReadingsOfTheSizeField) {
    Run("2");
    EXPECT_EQ(window_.requests, (std::vector<std::string>{"show Label3", "hide Label4", "hide StringGrid1",
                                                          "show StringGrid3", "show BitBtn2", "show StringGrid2"}));
    // The count covers one whole set-up, so reading the field once and keeping the value would
    // fail here.
    EXPECT_EQ(window_.edit1Reads, 4);
}

TEST_F(SetUp, TwoUnknowns) {
    Run("2");
    // Both grids take n + 2 columns and n + 1 rows: for n = 2, a number column, X1, X2 and the
    // sum, under one header row.
    for (const CellGrid* grid : {&source_, &working_}) {
        EXPECT_EQ(grid->ColCount(), 4);
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(RowOf(*grid, 0, 5), (Row{"", "X1", "X2", "Сумма", ""}));
        EXPECT_EQ(RowOf(*grid, 1, 1), (Row{"1"}));
        EXPECT_EQ(RowOf(*grid, 2, 1), (Row{"2"}));
    }
    // Results need no sum column, so n + 1 = 3 columns, and two rows whatever n is.
    EXPECT_EQ(results_.ColCount(), 3);
    EXPECT_EQ(results_.RowCount(), 2);
    EXPECT_EQ(RowOf(results_, 0, 4), (Row{"", "X1", "X2", ""}));
    EXPECT_EQ(RowOf(results_, 1, 2), (Row{"Значения", ""}));
    // Source and working each store three headers and two row numbers, 5 texts; results store X1,
    // X2 and the row label. That makes 13, so the empty corner takes no cell.
    EXPECT_EQ(grids_.StoredCellCount(), 5u * 2 + 3);
}

TEST_F(SetUp, OneUnknown) {
    Run("1");
    EXPECT_EQ(source_.ColCount(), 3);
    EXPECT_EQ(source_.RowCount(), 2);
    EXPECT_EQ(RowOf(source_, 0, 3), (Row{"", "X1", "Сумма"}));
    EXPECT_EQ(source_.GetCell(0, 1), "1");
    EXPECT_EQ(results_.ColCount(), 2);
    EXPECT_EQ(RowOf(results_, 0, 2), (Row{"", "X1"}));
    EXPECT_EQ(results_.GetCell(0, 1), "Значения");
}

// With n = 0 the source has 0 + 1 = 1 row and loses its fixed row, but its 2 columns keep the
// fixed one. The results grid is the other way round: 1 column, none fixed, and 2 rows with one
// fixed.
TEST_F(SetUp, ZeroUnknownsTakeAwayTheFixedRow) {
    Run("0");
    for (const CellGrid* grid : {&source_, &working_}) {
        EXPECT_EQ(grid->ColCount(), 2);
        EXPECT_EQ(grid->RowCount(), 1);
        EXPECT_EQ(grid->FixedRows(), 0);
        EXPECT_EQ(grid->FixedCols(), 1);
        EXPECT_EQ(RowOf(*grid, 0, 3), (Row{"", "Сумма", ""}));
        EXPECT_EQ(grid->StoredCellCount(), 1u);
    }
    EXPECT_EQ(results_.ColCount(), 1);
    EXPECT_EQ(results_.FixedCols(), 0);
    EXPECT_EQ(results_.FixedRows(), 1);
    EXPECT_EQ(results_.GetCell(0, 1), "Значения");
    EXPECT_TRUE(window_.IsVisible(Control::SolveButton));
    EXPECT_TRUE(window_.IsVisible(Control::ResultsGrid));
}

// For n = -3 both n + 2 and n + 1 are below one, yet the grids end with one column and one row,
// neither fixed.
TEST_F(SetUp, NegativeUnknownsTakeAwayBothFixedLines) {
    Run("-3");
    for (const CellGrid* grid : {&source_, &working_}) {
        EXPECT_EQ(grid->ColCount(), 1);
        EXPECT_EQ(grid->RowCount(), 1);
        EXPECT_EQ(grid->FixedCols(), 0);
        EXPECT_EQ(grid->FixedRows(), 0);
        EXPECT_EQ(grid->GetCell(1, 0), "Сумма");  // outside the single column, stored but unseen
    }
    EXPECT_EQ(results_.ColCount(), 1);
    EXPECT_EQ(results_.FixedCols(), 0);
}

// The second set-up restores sizes and headers but not the fixed counts, which stay at what the
// set-up for 0 left.
TEST_F(SetUp, LostHeaderLinesStayOrdinaryAfterALargerSetUp) {
    Run("0");
    Run("3");
    EXPECT_EQ(source_.ColCount(), 5);
    EXPECT_EQ(source_.FixedRows(), 0);
    EXPECT_EQ(source_.FixedCols(), 1);
    EXPECT_EQ(RowOf(source_, 0, 5), (Row{"", "X1", "X2", "X3", "Сумма"}));
    EXPECT_EQ(results_.FixedCols(), 0);
}

struct RejectedText {
    const char* text;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RejectedText.
void PrintTo(const RejectedText& c, std::ostream* os) { *os << "'" << c.text << "'"; }

// SetUp already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetUpRejects : public SetUp, public testing::WithParamInterface<RejectedText> {};

// The set-up shows Label3 and hides Label4 and StringGrid1 before it reads the size; a
// failure leaves those three done and nothing else changed, an earlier set-up included.
TEST_P(SetUpRejects, AfterShowingLabel3AndHidingLabel4AndStringGrid1) {
    Run("2");
    Type(1, 1, "7");
    // Forgets the requests of the first set-up, so that the list compared below holds those of the
    // failing one alone.
    window_.requests.clear();
    window_.edit1 = GetParam().text;
    EXPECT_EQ(test::MessageOf([&] { SetUpMatrix(window_, grids_); }), GetParam().message);
    EXPECT_EQ(window_.requests, (std::vector<std::string>{"show Label3", "hide Label4", "hide StringGrid1"}));
    EXPECT_EQ(source_.ColCount(), 4);
    EXPECT_EQ(source_.RowCount(), 3);
    EXPECT_EQ(working_.ColCount(), 4);
    EXPECT_EQ(results_.ColCount(), 3);
    EXPECT_EQ(source_.GetCell(1, 1), "7");
    EXPECT_TRUE(window_.IsVisible(Control::SourceGrid));
    EXPECT_TRUE(window_.IsVisible(Control::ResultsGrid));

    // Nothing is left half done: the next set-up goes through as usual.
    Run("3");
    EXPECT_EQ(source_.ColCount(), 5);
    EXPECT_EQ(RowOf(source_, 0, 5), (Row{"", "X1", "X2", "X3", "Сумма"}));
    EXPECT_EQ(source_.GetCell(1, 1), "7");
}

// The largest column count is 134217725, so 134217724 fails with 134217726 columns. 2147483647
// still reads as a 32-bit integer and fails on size; one more already fails as a number.
INSTANTIATE_TEST_SUITE_P(Table, SetUpRejects, testing::Values(
    RejectedText{"abc", "'abc' is not a valid integer value"},
    RejectedText{"2.5", "'2.5' is not a valid integer value"},
    RejectedText{"", "'' is not a valid integer value"},
    RejectedText{"134217724", "Grid too large for operation"},   // n + 2 is one past the limit
    RejectedText{"134217725", "Grid too large for operation"},
    RejectedText{"2147483647", "Grid too large for operation"},  // n + 2 formed without overflow
    RejectedText{"2147483648", "'2147483648' is not a valid integer value"}
));


// Under a limit on the address space, a set-up whose headers would not fit fails at
// the step of the other size errors, before any size is set, and the program can go
// on with a set-up that fits.
TEST_F(SetUp, MoreUnknownsThanMemoryFailBeforeAnySizeIsSet) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit set here";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so neither the limit nor the changed grids reach the
    // other tests. Checks there report by exit code: 3 if the failed set-up changed a size, made
    // other than three requests or left the number out of its message, 4 if the later one has the
    // wrong width. 100000000 is under the column limit, so memory is what stops it.
    EXPECT_EXIT(
        {
            const test::LimitScope limit(RLIMIT_AS, 512u << 20);  // half a gigabyte more than now

            Run("2");
            window_.requests.clear();
            window_.edit1 = "100000000";
            const std::string message = test::MessageOf<EOutOfMemory>([&] { SetUpMatrix(window_, grids_); });
            const bool sizesKept = source_.ColCount() == 4 && working_.RowCount() == 3 && results_.ColCount() == 3;
            const bool firstThreeSteps = window_.requests.size() == 3;
            const bool named = message.find("100000000") != std::string::npos;
            if (!sizesKept || !firstThreeSteps || !named) std::exit(3);
            Run("1000");  // fits
            std::exit(source_.ColCount() == 1002 ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
#endif
}

// Texts stay at their column and row while the headers move. The 5 typed under the sum in column 3
// is under X3 afterwards, and the new sum column 4 starts empty.
TEST_F(SetUp, LargerSecondSetUpKeepsTypedTexts) {
    Run("2");
    Type(1, 1, "2"), Type(2, 1, "1"), Type(3, 1, "5");
    Type(1, 2, "1"), Type(2, 2, "3"), Type(3, 2, "10");
    results_.SetCell(1, 1, "1");
    results_.SetCell(2, 1, "3");
    Run("3");
    EXPECT_EQ(source_.ColCount(), 5);
    EXPECT_EQ(source_.RowCount(), 4);
    EXPECT_EQ(RowOf(source_, 0, 5), (Row{"", "X1", "X2", "X3", "Сумма"}));
    EXPECT_EQ(RowOf(source_, 1, 5), (Row{"1", "2", "1", "5", ""}));  // the old right-hand side under "X3"
    EXPECT_EQ(RowOf(source_, 3, 5), (Row{"3", "", "", "", ""}));
    EXPECT_EQ(results_.ColCount(), 4);
    EXPECT_EQ(RowOf(results_, 1, 4), (Row{"Значения", "1", "3", ""}));
}

// Each text names its place, 10 * row + column, so 34 belongs to row 3, column 4. Shrinking to 2
// writes the sum header over X3 in column 3 and leaves the old one in column 4, out of sight.
TEST_F(SetUp, SmallerSecondSetUpHidesButKeepsTexts) {
    Run("3");
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) Type(c, r, std::to_string(10 * r + c));
    Run("2");
    EXPECT_EQ(source_.ColCount(), 4);
    EXPECT_EQ(source_.RowCount(), 3);
    EXPECT_EQ(RowOf(source_, 0, 5), (Row{"", "X1", "X2", "Сумма", "Сумма"}));
    EXPECT_EQ(RowOf(source_, 1, 5), (Row{"1", "11", "12", "13", "14"}));
    Run("3");
    EXPECT_EQ(RowOf(source_, 0, 5), (Row{"", "X1", "X2", "X3", "Сумма"}));
    EXPECT_EQ(RowOf(source_, 3, 5), (Row{"3", "31", "32", "33", "34"}));
}

TEST_F(SetUp, RunningTwiceChangesNothingMore) {
    Run("3");
    Type(2, 2, "4");
    // Counted after typing, so the second run may neither add a cell nor drop the typed one.
    const auto cells = source_.StoredCellCount();
    Run("3");
    EXPECT_EQ(source_.StoredCellCount(), cells);
    EXPECT_EQ(source_.GetCell(2, 2), "4");
    EXPECT_EQ(source_.GetCell(3, 0), "X3");
}

}  // namespace
}  // namespace kvento
