// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ForwardElimination.h"
#include "SolverFixture.h"

namespace kvento {
namespace {

using test::Row;
using test::Rows;
using Requests = std::vector<std::string>;

class Elimination : public test::SolverFixture {
protected:
    std::int32_t RunForward() {
        display_.requests.clear();
        return ForwardEliminate(source(), working(), display_);
    }
    // The message of the error the elimination raises; one that raises none fails the test.
    std::string ForwardFailing(test::CallSite where = test::CallSite::Here()) {
        return test::MessageOf([this] { RunForward(); }, where);
    }
};

struct EliminationCase {
    const char* name;
    Rows rows;
    Rows triangular;
};

void PrintTo(const EliminationCase& c, std::ostream* os) { *os << c.name; }

class EliminationGives : public Elimination, public testing::WithParamInterface<EliminationCase> {};

TEST_P(EliminationGives, TheTriangularMatrix) {
    Enter(GetParam().rows);
    EXPECT_EQ(RunForward(), static_cast<std::int32_t>(GetParam().rows.size()));
    EXPECT_EQ(WorkingRows(), GetParam().triangular);
}

INSTANTIATE_TEST_SUITE_P(Table, EliminationGives, testing::Values(
    EliminationCase{"one unknown is only copied", {{"2", "1"}}, {{"2", "1"}}},
    EliminationCase{"fraction-free rule with its reversed sign",
                    {{"2", "1", "5"}, {"1", "3", "10"}},
                    {{"2", "1", "5"}, {"0", "-5", "-15"}}},
    EliminationCase{"zero pivot exchanges rows",
                    {{"0", "1", "2"}, {"3", "4", "5"}},
                    {{"3", "4", "5"}, {"0", "1", "2"}}},
    // The pass looks at every diagonal position: one that looked only at the pivot
    // would leave the last two rows the other way round.
    EliminationCase{"exchange pass over every diagonal position",
                    {{"0", "0", "2", "2"}, {"1", "1", "0", "2"}, {"2", "2", "1", "1"}},
                    {{"1", "1", "0", "2"}, {"0", "0", "-1", "3"}, {"0", "0", "2", "2"}}},
    EliminationCase{"zero pivot with only zeros below skips the column",
                    {{"0", "1", "1", "2"}, {"0", "2", "3", "5"}, {"0", "4", "1", "3"}},
                    {{"0", "1", "1", "2"}, {"0", "2", "3", "5"}, {"0", "0", "10", "14"}}},
    EliminationCase{"\"00\" below the pivot is not zero: multiplier 0",
                    {{"2", "1", "5"}, {"00", "3", "10"}},
                    {{"2", "1", "5"}, {"0", "-6", "-20"}}},
    // 16777217 rounds to 16777216 in single; exact arithmetic would give 16777214.
    EliminationCase{"products are held as single",
                    {{"1", "1", "16777217"}, {"1", "2", "3"}},
                    {{"1", "1", "16777217"}, {"0", "-1", "16777213"}}},
    EliminationCase{"a multiplier inexact in single leaves a residue below the diagonal",
                    {{"3", "1", "1"}, {"16777217", "1", "1"}},
                    {{"3", "1", "1"}, {"-4", "16777213", "16777213"}}},
    EliminationCase{"a \"0\" below the pivot is never read, texts that are no numbers included",
                    {{"2", "1", "5"}, {"0", "x", "y"}},
                    {{"2", "1", "5"}, {"0", "x", "y"}}},
    // 0 times -1 is a negative zero, and less a zero product still negative: "0".
    EliminationCase{"a negative zero difference is written \"0\"",
                    {{"1", "0", "2"}, {"-1", "0", "3"}},
                    {{"1", "0", "2"}, {"0", "0", "-5"}}},
    EliminationCase{"typed texts are copied as they stand",
                    {{" 2", "1,50", "5"}, {"0", "+3", "1E1"}},
                    {{" 2", "1,50", "5"}, {"0", "+3", "1E1"}}}
));

TEST_F(Elimination, RequestsInTheirOrder) {
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    RunForward();
    EXPECT_EQ(display_.requests, (Requests{"progress 0", "show gauge", "show label", "max 4", "show grid",
                                           "progress 1", "progress 2"}));
}

TEST_F(Elimination, OneUnknownHasNoPivotStep) {
    Enter({{"2", "1"}});
    RunForward();
    EXPECT_EQ(display_.requests,
              (Requests{"progress 0", "show gauge", "show label", "max 2", "show grid", "progress 1"}));
}

TEST_F(Elimination, ZeroUnknownsCopyNothing) {
    window_.edit1 = "0";
    SetUpMatrix(window_, grids_);
    const auto stored = working().StoredCellCount();
    EXPECT_EQ(RunForward(), 0);
    EXPECT_EQ(display_.requests,
              (Requests{"progress 0", "show gauge", "show label", "max 0", "show grid", "progress 0"}));
    EXPECT_EQ(working().StoredCellCount(), stored);
}

TEST_F(Elimination, RowNumbersAndHeadersStayInPlace) {
    Enter({{"0", "1", "2"}, {"3", "4", "5"}});
    RunForward();
    EXPECT_EQ(working().GetCell(0, 1), "1");
    EXPECT_EQ(working().GetCell(0, 2), "2");
    EXPECT_EQ(working().GetCell(3, 0), "Сумма");
}

TEST_F(Elimination, SolvingTwiceGivesTheSameTriangularMatrix) {
    Enter({{"3", "1", "1"}, {"7", "2", "1"}});
    RunForward();
    const Rows first = WorkingRows();
    RunForward();
    EXPECT_EQ(WorkingRows(), first);
}

struct FailureCase {
    const char* name;
    Rows rows;
    const char* message;
    Rows left;  // the working grid as the failure leaves it
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class EliminationFails : public Elimination, public testing::WithParamInterface<FailureCase> {};

// The cells written before the failing step keep their new texts, the one being
// computed its old text; the gauge and the label stay shown.
TEST_P(EliminationFails, LeavingTheCellsWrittenSoFar) {
    Enter(GetParam().rows);
    EXPECT_EQ(ForwardFailing(), GetParam().message);
    EXPECT_EQ(WorkingRows(), GetParam().left);
    for (const auto& request : display_.requests) {
        EXPECT_NE(request, "hide gauge");
        EXPECT_NE(request, "hide label");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EliminationFails, testing::Values(
    FailureCase{"an empty cell", {{"2", "", "5"}, {"1", "3", "10"}},
                "'' is not a valid floating point value", {{"2", "", "5"}, {"0", "3", "10"}}},
    FailureCase{"a text that is no number", {{"2", "1", "5"}, {"1", "3", "abc"}},
                "'abc' is not a valid floating point value", {{"2", "1", "5"}, {"0", "-5", "abc"}}},
    FailureCase{"the multiplier overflows single: the row stays as it was", {{"1", "1", "1"}, {"1E39", "1", "1"}},
                "Floating point overflow", {{"1", "1", "1"}, {"1E39", "1", "1"}}},
    FailureCase{"the product P overflows single", {{"1E20", "1", "1"}, {"1E20", "1", "1"}},
                "Floating point overflow", {{"1E20", "1", "1"}, {"1E20", "1", "1"}}},
    FailureCase{"the product Q overflows single", {{"1E30", "1", "1"}, {"1", "1E30", "1"}},
                "Floating point overflow", {{"1E30", "1", "1"}, {"0", "1E30", "1"}}},
    FailureCase{"the extended product overflows", {{"1", "1E4932", "1"}, {"10", "1", "1"}},
                "Floating point overflow", {{"1", "1E4932", "1"}, {"0", "1", "1"}}}
));

// After a set-up for many unknowns the block holds far more cells than the grids
// store: the copy still leaves the working block equal to the source block and
// touches nothing outside it.
TEST_F(Elimination, CopyOfAMostlyEmptyLargeBlock) {
    window_.edit1 = "3000";
    SetUpMatrix(window_, grids_);
    source().SetCell(1, 1, "2");
    source().SetCell(3001, 3000, "corner");
    source().SetCell(3002, 5, "outside");        // beyond the right-hand sides
    working().SetCell(1, 1, "stale");
    working().SetCell(2999, 17, "stale");        // inside the block, empty in the source
    working().SetCell(3002, 5, "kept");          // outside the block
    working().SetCell(7, 3001, "kept");          // below the block
    EXPECT_EQ(ForwardFailing(), "'' is not a valid floating point value");  // W(1, 2) is empty
    EXPECT_EQ(working().GetCell(1, 1), "2");
    EXPECT_EQ(working().GetCell(3001, 3000), "corner");
    EXPECT_EQ(working().GetCell(2999, 17), "");
    EXPECT_EQ(working().GetCell(3002, 5), "kept");
    EXPECT_EQ(working().GetCell(7, 3001), "kept");
    EXPECT_EQ(working().BodyCellCount(), 4u);
}

TEST_F(Elimination, MissingSumHeaderIsAnError) {
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    source().SetCell(3, 0, "");
    EXPECT_THROW(RunForward(), EHeaderNotFound);
    EXPECT_EQ(display_.requests, (Requests{"progress 0"}));
}

}  // namespace
}  // namespace kvento
