// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "SolverFixture.h"

namespace kvento {
namespace {

using test::Row;
using test::Rows;
using Requests = std::vector<std::string>;

const Requests kClosing = {"show caption", "show grid", "hide gauge", "hide label"};

Requests Tail(const Requests& requests, std::size_t count) {
    return Requests(requests.end() - static_cast<std::ptrdiff_t>(std::min(count, requests.size())), requests.end());
}

class Substitution : public test::SolverFixture {};

struct SolutionCase {
    const char* name;
    Rows rows;
    Row values;  // the results row after the first solve since start-up
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.name; }

class SolveGives : public Substitution, public testing::WithParamInterface<SolutionCase> {};

TEST_P(SolveGives, TheValuesOfTheUnknowns) {
    Enter(GetParam().rows);
    EXPECT_EQ(RunSolve(), Outcome::Solved);
    EXPECT_EQ(Results(), GetParam().values);
    EXPECT_EQ(Tail(display_.requests, 4), kClosing);
}

INSTANTIATE_TEST_SUITE_P(Table, SolveGives, testing::Values(
    SolutionCase{"two unknowns", {{"2", "1", "5"}, {"1", "3", "10"}}, {"1", "3"}},
    SolutionCase{"a free last unknown takes the first draw", {{"1", "1", "2"}, {"2", "2", "4"}}, {"3", "-1"}},
    SolutionCase{"one unknown, written with the separator", {{"2", "1"}}, {"0,5"}},
    SolutionCase{"one free unknown", {{"0", "0"}}, {"-1"}},
    SolutionCase{"a negative zero quotient is written \"0\"", {{"-5", "0"}}, {"0"}},
    SolutionCase{"a small result in scientific form", {{"100000", "1"}}, {"1E-5"}},
    SolutionCase{"a large result in scientific form", {{"1", "1E20"}}, {"1E20"}},
    // The free X2 is drawn first; the second row's equation is not used.
    SolutionCase{"a free unknown in the middle",
                 {{"0", "0", "2", "2"}, {"1", "1", "0", "2"}, {"2", "2", "1", "1"}}, {"3", "-1", "1"}},
    // Exact arithmetic gives -16777214 and 33554431: the single products show.
    SolutionCase{"single roundings carry into the unknowns", {{"1", "1", "16777217"}, {"1", "2", "3"}},
                 {"33554430", "-16777213"}},
    // X2 is read back from its 15-digit text, and 3 times it held as double is
    // 0.99999999999999900080, so X1 = 1 - s shows both roundings.
    SolutionCase{"unknowns are read back from their texts and summed as double",
                 {{"1", "3", "1"}, {"0", "3", "1"}}, {"9,99200722162641E-16", "0,333333333333333"}}
));

TEST_F(Substitution, RequestsOfACompleteSolve) {
    Enter({{"2", "1", "5"}, {"1", "3", "10"}});
    RunSolve();
    EXPECT_EQ(display_.requests, (Requests{"progress 0", "show gauge", "show label", "max 4", "show grid", "progress 1",
                                           "progress 2", "progress 4", "show caption", "show grid", "hide gauge",
                                           "hide label"}));
}

// The gauge takes n + 2 to 2n after the unknowns n - 1 to 1; n + 1 is never set.
TEST_F(Substitution, ProgressOfThreeUnknowns) {
    Enter({{"0", "0", "2", "2"}, {"1", "1", "0", "2"}, {"2", "2", "1", "1"}});
    RunSolve();
    EXPECT_EQ(display_.requests, (Requests{"progress 0", "show gauge", "show label", "max 6", "show grid", "progress 1",
                                           "progress 2", "progress 3", "progress 5", "progress 6", "show caption",
                                           "show grid", "hide gauge", "hide label"}));
}

TEST_F(Substitution, TheGeneratorGoesOnFromSolveToSolve) {
    Enter({{"1", "1", "2"}, {"2", "2", "4"}});
    RunSolve();
    EXPECT_EQ(WorkingRows(), (Rows{{"1", "1", "2"}, {"0", "0", "0"}}));
    EXPECT_EQ(Results(), (Row{"3", "-1"}));
    RunSolve();
    EXPECT_EQ(Results(), (Row{"8", "-6"}));
}

struct UnsolvableCase {
    const char* name;
    Rows rows;
    Requests requests;
};

void PrintTo(const UnsolvableCase& c, std::ostream* os) { *os << c.name; }

class NoSolution : public Substitution, public testing::WithParamInterface<UnsolvableCase> {};

// The message comes while the gauge stands at n; the results keep their texts.
TEST_P(NoSolution, ShowsTheMessageAndLeavesTheResults) {
    Enter(GetParam().rows);
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(GetParam().rows.size()); ++c)
        results().SetCell(c, 1, "old" + std::to_string(c));
    EXPECT_EQ(RunSolve(), Outcome::NoSolution);
    EXPECT_EQ(display_.requests, GetParam().requests);
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(GetParam().rows.size()); ++c)
        EXPECT_EQ(results().GetCell(c, 1), "old" + std::to_string(c));
}

INSTANTIATE_TEST_SUITE_P(Table, NoSolution, testing::Values(
    UnsolvableCase{"a row of zeros with a non-zero right-hand side", {{"1", "1", "2"}, {"2", "2", "5"}},
                   {"progress 0", "show gauge", "show label", "max 4", "show grid", "progress 1", "progress 2",
                    "message Система не имеет решений", "show caption", "show grid", "hide gauge", "hide label"}},
    UnsolvableCase{"\"00\" as a right-hand side is not zero", {{"1", "1", "2"}, {"0", "0", "00"}},
                   {"progress 0", "show gauge", "show label", "max 4", "show grid", "progress 1", "progress 2",
                    "message Система не имеет решений", "show caption", "show grid", "hide gauge", "hide label"}},
    UnsolvableCase{"one unknown", {{"0", "5"}},
                   {"progress 0", "show gauge", "show label", "max 2", "show grid", "progress 1",
                    "message Система не имеет решений", "show caption", "show grid", "hide gauge", "hide label"}}
));

struct FailureCase {
    const char* name;
    Rows rows;
    const char* message;
    Row left;  // the results row as the failure leaves it, "old" texts where nothing was written
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SubstitutionFails : public Substitution, public testing::WithParamInterface<FailureCase> {};

// The unknowns written before the failing step keep their texts, the others their old
// ones; the closing requests are not made.
TEST_P(SubstitutionFails, LeavingTheUnknownsWrittenSoFar) {
    Enter(GetParam().rows);
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(GetParam().rows.size()); ++c)
        results().SetCell(c, 1, "old");
    EXPECT_EQ(SolveFailing(), GetParam().message);
    EXPECT_EQ(Results(), GetParam().left);
    for (const auto& request : display_.requests) {
        EXPECT_NE(request, "hide gauge");
        EXPECT_NE(request, "show caption");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SubstitutionFails, testing::Values(
    // No exchange for the pivot "00", and X1 is 0 / 0.
    FailureCase{"zero divided by a divisor that reads as zero", {{"00", "1", "2"}, {"3", "4", "5"}},
                "Invalid floating point operation", {"old", "2"}},
    FailureCase{"a divisor \"-0\"", {{"-0", "5"}}, "Floating point division by zero", {"old"}},
    FailureCase{"a divisor \"00\"", {{"00", "5"}}, "Floating point division by zero", {"old"}},
    FailureCase{"the running sum overflows double", {{"1", "1E200", "1"}, {"0", "1", "1E300"}},
                "Floating point overflow", {"old", "1E300"}},
    FailureCase{"the quotient overflows extended", {{"1E-4000", "1E4000"}}, "Floating point overflow", {"old"}},
    FailureCase{"a right-hand side that is no number", {{"1", "1", "x"}, {"0", "1", "1"}},
                "'x' is not a valid floating point value", {"old", "1"}}
));

// With no unknowns the last-unknown step reads the header "Сумма" as a number.
TEST_F(Substitution, ZeroUnknownsFailOnTheHeader) {
    window_.edit1 = "0";
    SetUpMatrix(window_, grids_);
    EXPECT_EQ(SolveFailing(), "'Сумма' is not a valid floating point value");
}

// A failed solve leaves the gauge and the label shown; the next complete one hides them.
TEST_F(Substitution, AfterAFailureTheNextSolveGoesOn) {
    Enter({{"-0", "5"}});
    EXPECT_EQ(SolveFailing(), "Floating point division by zero");
    source().SetCell(1, 1, "5");
    RunSolve();
    EXPECT_EQ(Results(), (Row{"1"}));
    EXPECT_EQ(Tail(display_.requests, 4), kClosing);
}

}  // namespace
}  // namespace kvento
