// SPDX-License-Identifier: GPL-3.0-or-later
// The row-by-row way of solving, on one thread and on several, against the checked
// steps: the same texts in every cell, the same error with the same cells left as they
// stand, the same requests, change notices and step reports in the same order, all on
// the solve's thread.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "Computation.h"
#include "Errors.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "NumberWrite.h"
#include "RandomGenerator.h"
#include "RecordingDisplay.h"
#include "RecordingWindow.h"
#include "SeparatorScope.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "StepFollower.h"

namespace kvento {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Cells = std::map<std::pair<std::int32_t, std::int32_t>, std::string>;

// Records, in order, what the grid's observer hears and whether it heard it on the
// thread that made the recorder.
class NoticeRecorder : public CellGridObserver {
public:
    explicit NoticeRecorder(std::string grid) : grid_(std::move(grid)) {}
    std::vector<std::string>* notices = nullptr;
    bool onOtherThread = false;

    void CellChanged(std::int32_t column, std::int32_t row) override {
        Note(grid_ + " " + std::to_string(column) + "," + std::to_string(row));
    }
    void SizeChanging(std::int32_t, std::int32_t) override { Note(grid_ + " size"); }
    void SizeChanged() override { Note(grid_ + " sized"); }

private:
    void Note(std::string notice) {
        onOtherThread = onOtherThread || std::this_thread::get_id() != thread_;
        notices->push_back(std::move(notice));
    }
    std::string grid_;
    std::thread::id thread_ = std::this_thread::get_id();
};

class ThreadCheckingDisplay : public test::RecordingDisplay {
public:
    bool onOtherThread = false;
    void SetProgress(std::int64_t progress) override {
        onOtherThread = onOtherThread || std::this_thread::get_id() != thread_;
        RecordingDisplay::SetProgress(progress);
    }

private:
    std::thread::id thread_ = std::this_thread::get_id();
};

// Everything a solve shows of itself.
struct Outcome {
    std::vector<std::string> errors;  // one for each solve, "" when it raised none
    Cells working;
    Cells results;
    std::vector<std::string> requests;
    std::vector<std::string> notices;
    std::vector<std::string> steps;  // what each step report names, and the block after it
    std::vector<std::string> failedSteps;  // the same of each step reported failed
    bool onOtherThread = false;
    // What the system met, for telling that a test meets what it means to.
    std::size_t exchanges = 0;
    int freeUnknowns = 0;
};

Cells BodyOf(const CellGrid& grid) {
    Cells cells;
    grid.VisitBody([&](std::int32_t column, std::int32_t row, std::string_view text) {
        cells[{column, row}] = std::string(text);
    });
    return cells;
}

std::string Describe(const test::StepFollower::Report& report) {
    std::string text = "step " + std::to_string(report.k) + " exchanged";
    for (const RowExchange& e : report.exchanges) text += " " + std::to_string(e.upper) + "-" + std::to_string(e.lower);
    text += " combined";
    for (const std::int32_t r : report.combinedRows) text += " " + std::to_string(r);
    for (const auto& row : report.whole)
        for (const auto& cell : row) text += " " + cell;
    return text;
}

// Two presses of the solve button, as the window makes them: the second starts from
// the grids the first left, after an error too.
Outcome SolveTwice(const Rows& rows, const Computation& computation) {
    test::RecordingWindow window;
    window.edit1 = IntegerToText(static_cast<std::int32_t>(rows.size()));
    MatrixGrids grids;
    SetUpMatrix(window, grids);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grids.source.SetCell(static_cast<std::int32_t>(c + 1), static_cast<std::int32_t>(r + 1), rows[r][c]);

    Outcome outcome;
    NoticeRecorder workingNotices("working"), resultsNotices("results");
    workingNotices.notices = resultsNotices.notices = &outcome.notices;
    grids.working.SetObserver(&workingNotices);
    grids.results.SetObserver(&resultsNotices);
    ThreadCheckingDisplay display;
    test::StepFollower follower;
    RandomGenerator generator;
    for (int press = 0; press < 2; ++press) {
        try {
            Solve(grids, display, generator, &follower, computation);
            outcome.errors.emplace_back();
        } catch (const Exception& error) {
            outcome.errors.push_back(error.Message());
        }
    }
    outcome.working = BodyOf(grids.working);
    outcome.results = BodyOf(grids.results);
    outcome.requests = display.requests;
    for (const auto& report : follower.reports) {
        outcome.steps.push_back(Describe(report));
        outcome.exchanges += report.exchanges.size();
    }
    // A failed step names the rows combined before the row that failed, on every way.
    for (const auto& report : follower.failures) outcome.failedSteps.push_back(Describe(report));
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(rows.size()); ++k)
        outcome.freeUnknowns += IsZeroText(grids.working.GetCell(k, k)) ? 1 : 0;
    outcome.onOtherThread = display.onOtherThread || workingNotices.onOtherThread || resultsNotices.onOtherThread;
    grids.working.SetObserver(nullptr);
    grids.results.SetObserver(nullptr);
    return outcome;
}

Computation CheckedSteps() { return {Computation::Checks::EveryStep, 1, kParallelStepCells}; }

// A starter whose threads start until the k-th of a pool (counted from 0) fails to, as
// when the system has no more threads, stacks or memory to give. A pool stops starting
// at the first failure, so every pool meets it at the same thread.
ThreadStarter FailingAt(unsigned k, bool systemError) {
    auto started = std::make_shared<unsigned>(0);
    return [=](std::function<void(std::stop_token)> work) {
        if (*started == k) {
            *started = 0;
            if (systemError) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            throw std::bad_alloc();
        }
        ++*started;
        return StartThread(std::move(work));
    };
}

struct Way {
    std::string name;
    Computation computation;
};

// Every thread count, the solve's thread alone among them, with every step spread
// however small; the program's own choice; and pools some of whose threads do not start.
std::vector<Way> RowByRowWays() {
    std::vector<Way> ways;
    for (const unsigned threads : {1u, 2u, 3u, 8u})
        ways.push_back({std::to_string(threads) + " threads", {Computation::Checks::EveryRow, threads, 0}});
    ways.push_back({"the program's own", Computation()});
    for (const unsigned k : {0u, 1u, 3u}) {
        Computation computation{Computation::Checks::EveryRow, 8, 0};
        computation.startThread = FailingAt(k, k != 1);
        ways.push_back({"8 threads, the thread " + std::to_string(k) + " failing to start", computation});
    }
    return ways;
}

void ExpectSameOutcome(const Outcome& rowByRow, const Outcome& checked, const Way& way) {
    SCOPED_TRACE(way.name + ", spread from " + std::to_string(way.computation.parallelStepCells));
    EXPECT_EQ(rowByRow.errors, checked.errors);
    EXPECT_EQ(rowByRow.working, checked.working);
    EXPECT_EQ(rowByRow.results, checked.results);
    EXPECT_EQ(rowByRow.requests, checked.requests);
    EXPECT_EQ(rowByRow.notices, checked.notices);
    EXPECT_EQ(rowByRow.steps, checked.steps);
    EXPECT_EQ(rowByRow.failedSteps, checked.failedSteps);
    EXPECT_FALSE(rowByRow.onOtherThread) << "a request, notice or report came from another thread";
}

// The text a system's value is typed as.
std::string Text(long double value) {
    const auto integer = static_cast<std::int32_t>(value);
    return static_cast<long double>(integer) == value ? IntegerToText(integer) : NumberToText(value);
}

// What a random system is made to meet.
struct Shape {
    const char* name;
    int n;
    unsigned seed;
    bool exchanges;     // rows out of order, so that zero pivots come up
    bool freeUnknowns;  // zeros on U's diagonal: a singular system
};

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

// A = L U with L unit lower triangular and U upper triangular with units on its
// diagonal, both with small entries: the fraction-free rule then multiplies each row by
// a pivot of one, up to its sign, so every value stays in range at any n. The entries
// are exact in single, so that zeros come out as zeros; the right-hand sides of
// unknowns such as 0.1 are not, and make texts of every length. A free unknown comes
// from a row of zeros in U, and then every unknown is exact, so that the system has
// solutions. Zeros chosen in L make a row that no step before k combines.
using Matrix = std::vector<std::vector<long double>>;

Rows RandomSystem(const Shape& shape, const std::function<void(Matrix& l)>& chooseZeros = {}) {
    std::mt19937 random(shape.seed);
    const auto pick = [&random](const std::vector<long double>& palette) { return palette[random() % palette.size()]; };
    const int n = shape.n;
    Matrix l(n, std::vector<long double>(n, 0.0L)), u = l;
    for (int i = 0; i < n; ++i) {
        l[i][i] = 1;
        for (int j = 0; j < i; ++j) l[i][j] = pick({-1, 0, 0, 1, 2});
        const bool zeroRow = shape.freeUnknowns && random() % 4 == 0;
        u[i][i] = zeroRow ? 0 : pick({1, -1});
        for (int j = i + 1; j < n; ++j) u[i][j] = zeroRow ? 0 : pick({0, 1, -2, 0.5L, -0.25L, 3});
    }
    if (chooseZeros) chooseZeros(l);
    std::vector<long double> x(n);
    for (long double& value : x)
        value = shape.freeUnknowns ? pick({-3, -1, 0, 2, 0.5L}) : pick({-3, -1, 0, 2, 0.1L, -0.7L, 1 / 3.0L});
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    // A row moved below the next one where L's entry between them is 0 leaves a zero
    // pivot, and the exchange that it calls for puts the two back.
    if (shape.exchanges)
        for (int i = 0; i + 1 < n; i += 2)
            if (l[i + 1][i] == 0 && random() % 2 == 0) std::swap(order[i], order[i + 1]);
    Rows rows;
    for (const int i : order) {
        std::vector<std::string> row;
        long double b = 0;
        for (int c = 0; c < n; ++c) {
            long double a = 0;
            for (int j = 0; j <= std::min(i, c); ++j) a += l[i][j] * u[j][c];
            row.push_back(Text(a));
            b += a * x[c];
        }
        row.push_back(Text(b));
        rows.push_back(row);
    }
    return rows;
}

// The texts are made and read with the separator ",".
class WithSeparator {
    test::SeparatorScope separator_{','};
};

class RowByRowAgrees : public testing::TestWithParam<Shape>, WithSeparator {};
class RowByRowAgreesOnLongTexts : public testing::Test, WithSeparator {};

TEST_P(RowByRowAgrees, WithTheCheckedSteps) {
    const Rows rows = RandomSystem(GetParam());
    const Outcome checked = SolveTwice(rows, CheckedSteps());
    // The systems stay in range: every solve runs to its end.
    EXPECT_EQ(checked.errors, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(checked.exchanges > 0, GetParam().exchanges);
    EXPECT_EQ(checked.freeUnknowns > 0, GetParam().freeUnknowns);
    for (const Way& way : RowByRowWays()) ExpectSameOutcome(SolveTwice(rows, way.computation), checked, way);
}

INSTANTIATE_TEST_SUITE_P(Random, RowByRowAgrees, testing::Values(
    Shape{"small", 4, 1, false, false},
    Shape{"one row more than the threads", 9, 2, false, false},
    Shape{"larger than the program spreads", 70, 3, false, false},
    // Zero pivots exchange rows in many steps, and rows with "0" below the pivot are left alone.
    Shape{"with row exchanges", 30, 4, true, false},
    Shape{"with free unknowns", 25, 5, false, true},
    Shape{"with both", 40, 7, true, true}
));

// Typed texts too long to keep inline, which the rows replace: the old texts are freed
// once a step keeps its rows (the sanitizer build finds a leak or a double free).
TEST_F(RowByRowAgreesOnLongTexts, WithTheCheckedSteps) {
    Rows rows = RandomSystem({"", 40, 8, false, false});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = r % 3; c < rows[r].size(); c += 3) rows[r][c] = std::string(30, ' ') + rows[r][c];
    const Outcome checked = SolveTwice(rows, CheckedSteps());
    EXPECT_EQ(checked.errors, (std::vector<std::string>{"", ""}));
    for (const Way& way : RowByRowWays()) ExpectSameOutcome(SolveTwice(rows, way.computation), checked, way);
}

// An error planted in a row that the elimination first reads in pivot step k: the row
// has zeros in the columns before k, so no earlier step combines it.
struct Planted {
    const char* name;
    int n;
    int k;
    int row;     // the row that holds the text
    int column;  // the column it stands in
    const char* text;
    const char* message;
};

void PrintTo(const Planted& planted, std::ostream* os) { *os << planted.name; }

Rows SystemWithPlantedText(const Planted& planted) {
    const Shape shape{"", planted.n, static_cast<unsigned>(planted.n * 31 + planted.k), false, false};
    // The planted row and the pivot row have zeros in the columns before k, and not in k.
    Rows rows = RandomSystem(shape, [&planted](Matrix& l) {
        for (const int r : {planted.row - 1, planted.k - 1}) {
            for (int j = 0; j < planted.k - 1; ++j) l[r][j] = 0;
            l[r][planted.k - 1] = 1;
        }
    });
    rows[planted.row - 1][planted.column - 1] = planted.text;
    return rows;
}

class RowByRowFails : public testing::TestWithParam<Planted>, WithSeparator {};

// The first error in the order of the rule is raised; the cells written before it keep
// their texts and none after it changes.
TEST_P(RowByRowFails, AsTheCheckedStepsFail) {
    const Planted& planted = GetParam();
    const Rows rows = SystemWithPlantedText(planted);
    const Outcome checked = SolveTwice(rows, CheckedSteps());
    ASSERT_EQ(checked.errors, (std::vector<std::string>{planted.message, planted.message}));
    // The steps before k were reported, each solve; the error came in step k.
    ASSERT_EQ(checked.steps.size(), 2u * planted.k);
    // And step k was reported failed in each, with rows combined before the planted row.
    ASSERT_EQ(checked.failedSteps.size(), 2u);
    EXPECT_TRUE(checked.failedSteps[0].starts_with("step " + std::to_string(planted.k) + " ")) << checked.failedSteps[0];
    // Solved several times: the threads meet the failing row at another moment each time.
    for (int round = 0; round < 5; ++round)
        for (const Way& way : RowByRowWays()) ExpectSameOutcome(SolveTwice(rows, way.computation), checked, way);
}

INSTANTIATE_TEST_SUITE_P(Planted, RowByRowFails, testing::Values(
    Planted{"a text that is no number deep in a step", 60, 7, 30, 58, "planted",
            "'planted' is not a valid floating point value"},
    Planted{"a text that is no number in the first row of a step", 60, 7, 8, 40, "planted",
            "'planted' is not a valid floating point value"},
    Planted{"a text that is no number in the last row, last column", 60, 20, 60, 61, "planted",
            "'planted' is not a valid floating point value"},
    // The pivot times 1E39 overflows single in the product Q.
    Planted{"a product that overflows single deep in a step", 60, 12, 35, 50, "1E39", "Floating point overflow"},
    Planted{"a multiplier that overflows single", 60, 12, 35, 12, "1E39", "Floating point overflow"},
    // The pivot row's texts are first read in its own step, by the first row combined.
    Planted{"a text that is no number in the pivot row", 60, 9, 9, 33, "planted",
            "'planted' is not a valid floating point value"}
));

// Errors of the back substitution: row 1 is never combined when every row below has
// "0" in column 1, so its texts are first read for the first unknown, the last one
// solved.
class RowByRowSubstitution : public testing::Test, WithSeparator {};

TEST_F(RowByRowSubstitution, FailsAsTheCheckedSteps) {
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"no number", "'no number' is not a valid floating point value"},
             {"1E4000", "Floating point overflow"},  // the running sum overflows double
         }) {
        Rows rows = RandomSystem({"", 30, 77, false, false}, [](Matrix& l) {
            for (std::size_t i = 1; i < l.size(); ++i) l[i][0] = 0;
        });
        rows[0][14] = text;
        const Outcome checked = SolveTwice(rows, CheckedSteps());
        ASSERT_EQ(checked.errors, (std::vector<std::string>{message, message}));
        for (const Way& way : RowByRowWays()) ExpectSameOutcome(SolveTwice(rows, way.computation), checked, way);
    }
}

}  // namespace
}  // namespace kvento
