// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "EliminationSteps.h"
#include "SolverFixture.h"
#include "StepFollower.h"

namespace kvento {
namespace {

using test::Rows;

// What one report names.
struct Named {
    std::int32_t k;
    std::vector<RowExchange> exchanges;
    std::vector<std::int32_t> combinedRows;

    friend bool operator==(const Named&, const Named&) = default;
};

void PrintTo(const Named& named, std::ostream* os) {
    *os << "step " << named.k << ": exchanged";
    for (const RowExchange& e : named.exchanges) *os << " (" << e.upper << ", " << e.lower << ")";
    *os << "; combined";
    for (const std::int32_t r : named.combinedRows) *os << " " << r;
}

class Steps : public test::SolverFixture {
protected:
    void SolveFollowed() {
        display_.requests.clear();
        Solve(grids_, display_, generator_, &follower_);
    }
    std::string SolveFollowedFailing(test::CallSite where = test::CallSite::Here()) {
        return test::MessageOf([this] { SolveFollowed(); }, where);
    }

    std::vector<Named> NamedRows() const {
        std::vector<Named> named;
        for (const auto& report : follower_.reports) named.push_back({report.k, report.exchanges, report.combinedRows});
        return named;
    }
    // Each report's copy, kept from the rows it named alone, equals the whole block.
    void ExpectEveryStepFollowed() const {
        for (const auto& report : follower_.reports)
            EXPECT_TRUE(report.followed) << "step " << report.k << " changed a row it did not name";
    }

    test::StepFollower follower_;
};

struct StepCase {
    const char* name;
    Rows rows;
    std::vector<Named> named;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepsName : public Steps, public testing::WithParamInterface<StepCase> {};

TEST_P(StepsName, TheRowsEachStepChanged) {
    Enter(GetParam().rows);
    SolveFollowed();
    EXPECT_EQ(NamedRows(), GetParam().named);
    ExpectEveryStepFollowed();
    ASSERT_FALSE(follower_.reports.empty());
    // Back substitution writes nothing into the working grid.
    EXPECT_EQ(follower_.reports.back().whole, WorkingRows());
}

// Without a listener the solve makes the same requests and leaves the same texts.
TEST_P(StepsName, AreNotNeededBySolve) {
    Enter(GetParam().rows);
    SolveFollowed();
    const auto requests = display_.requests;
    const Rows triangular = WorkingRows();
    const test::Row results = Results();

    generator_ = RandomGenerator();
    Enter(GetParam().rows);
    RunSolve();
    EXPECT_EQ(display_.requests, requests);
    EXPECT_EQ(WorkingRows(), triangular);
    EXPECT_EQ(Results(), results);
}

INSTANTIATE_TEST_SUITE_P(Table, StepsName, testing::Values(
    StepCase{"one unknown has only the copy", {{"2", "1"}}, {{0, {}, {}}}},
    StepCase{"the example of the README", {{"2", "1", "5"}, {"1", "3", "10"}}, {{0, {}, {}}, {1, {}, {2}}}},
    StepCase{"a row with \"0\" below the pivot is not combined",
             {{"1", "1", "1", "3"}, {"0", "1", "1", "2"}, {"1", "2", "3", "6"}},
             {{0, {}, {}}, {1, {}, {3}}, {2, {}, {3}}}},
    StepCase{"a zero pivot's exchange belongs to its step",
             {{"0", "1", "2"}, {"3", "4", "5"}}, {{0, {}, {}}, {1, {{1, 2}}, {}}}},
    // Step 1 leaves "0" on the diagonal of row 2; the exchange is made, and named, in step 2.
    StepCase{"a zero pivot made by the first step is exchanged in the second",
             {{"1", "1", "1", "3"}, {"1", "1", "2", "4"}, {"1", "2", "1", "4"}},
             {{0, {}, {}}, {1, {}, {2, 3}}, {2, {{2, 3}}, {}}}},
    // Applied the other way round, the two exchanges would put the rows in another order.
    StepCase{"one pass exchanges in order, below the pivot row too",
             {{"0", "0", "2", "2"}, {"1", "1", "0", "2"}, {"2", "2", "1", "1"}},
             {{0, {}, {}}, {1, {{1, 2}, {2, 3}}, {2}}, {2, {}, {}}}},
    StepCase{"a zero pivot with only zeros below exchanges and combines nothing",
             {{"0", "1", "1", "2"}, {"0", "2", "3", "5"}, {"0", "4", "1", "3"}},
             {{0, {}, {}}, {1, {}, {}}, {2, {}, {3}}}}
));

// The grid whose "Сумма" is taken away after the set-up, if any.
enum class WithoutSum { Neither, Source, Working };

struct FailingStepCase {
    const char* name;
    Rows rows;
    WithoutSum withoutSum;
    const char* message;
    std::vector<std::int32_t> reported;
};

void PrintTo(const FailingStepCase& c, std::ostream* os) { *os << c.name; }

class StepsFailing : public Steps, public testing::WithParamInterface<FailingStepCase> {};

// The step that raises the error is not reported; those before it are, each followed.
TEST_P(StepsFailing, ReportOnlyTheStepsCompleted) {
    Enter(GetParam().rows);
    const auto sumColumn = static_cast<std::int32_t>(GetParam().rows.size() + 1);
    if (GetParam().withoutSum == WithoutSum::Source) source().SetCell(sumColumn, 0, "");
    if (GetParam().withoutSum == WithoutSum::Working) working().SetCell(sumColumn, 0, "");
    EXPECT_EQ(SolveFollowedFailing(), GetParam().message);
    std::vector<std::int32_t> reported;
    for (const auto& report : follower_.reports) reported.push_back(report.k);
    EXPECT_EQ(reported, GetParam().reported);
    ExpectEveryStepFollowed();
}

INSTANTIATE_TEST_SUITE_P(Table, StepsFailing, testing::Values(
    FailingStepCase{"no \"Сумма\" in the source grid: no copy, no step", {{"2", "1"}}, WithoutSum::Source,
                    "No cell of row 0 holds the header \"Сумма\", so the number of unknowns is not known", {}},
    FailingStepCase{"an error in the first pivot step", {{"2", "1", "5"}, {"1", "3", "abc"}}, WithoutSum::Neither,
                    "'abc' is not a valid floating point value", {0}},
    // Row 3 is left alone by step 1 ("0" below the pivot), so its text is first read in step 2.
    FailingStepCase{"an error in the second pivot step",
                    {{"1", "1", "1", "3"}, {"1", "2", "1", "4"}, {"0", "1", "abc", "5"}}, WithoutSum::Neither,
                    "'abc' is not a valid floating point value", {0, 1}},
    // The exchange pass belongs to the pivot step: its error is that step's.
    FailingStepCase{"an error in the exchange pass", {{"0", "1", "2"}, {"3", "4", "5"}}, WithoutSum::Working,
                    "No cell of row 0 holds the header \"Сумма\", so the number of unknowns is not known", {0}}
));

TEST_F(Steps, EverySolveIsReportedFromItsCopy) {
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    SolveFollowed();
    SolveFollowed();
    ASSERT_EQ(NamedRows().size(), 4u);
    EXPECT_EQ(follower_.reports[2].k, 0);
    EXPECT_EQ(follower_.reports[2].whole, (Rows{{"2", "1", "5"}, {"1", "3", "10"}}));
    ExpectEveryStepFollowed();
}

}  // namespace
}  // namespace kvento
