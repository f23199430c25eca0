// SPDX-License-Identifier: GPL-3.0-or-later
// Each pivot step told in words: the lines made from the record and from a listener
// that follows the solve, on every way of computing, against lines written out.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CutTexts.h"
#include "SolverFixture.h"
#include "StepAccount.h"
#include "StepLineCases.h"
#include "StepLines.h"
#include "StepRecorder.h"

namespace kvento {
namespace {

using test::StepLinesCase;

// The lines as kvento-solve makes them, by a listener with no record: by step, and the
// failed step's.
class LiveLines : public EliminationListener {
public:
    void StepDone(const EliminationStep& step) override {
        if (step.k > 0) steps[step.k] = StepLines(accountant_.AccountOf(step, false), LineTexts::AsHeld, true);
        accountant_.Follow(step);
    }
    void StepFailed(const EliminationStep& step) noexcept override {
        failed = StepLines(accountant_.AccountOf(step, true), LineTexts::AsHeld, true);
    }

    std::map<std::int32_t, std::vector<std::string>> steps;
    std::vector<std::string> failed;

private:
    StepAccountant accountant_;
};

class BothListeners : public EliminationListener {
public:
    BothListeners(EliminationListener& a, EliminationListener& b) : a_(a), b_(b) {}
    void StepDone(const EliminationStep& step) override {
        a_.StepDone(step);
        b_.StepDone(step);
    }
    void StepFailed(const EliminationStep& step) noexcept override {
        a_.StepFailed(step);
        b_.StepFailed(step);
    }

private:
    EliminationListener& a_;
    EliminationListener& b_;
};

struct Way {
    const char* name;
    Computation computation;
};

// The rule step by step; row by row on one thread; row by row spread over four threads
// from the first cell on, where the rows after a failed one are undone.
const std::vector<Way> kWays = {
    {"every step checked", {Computation::Checks::EveryStep, 1, kParallelStepCells}},
    {"row by row", {Computation::Checks::EveryRow, 1, kParallelStepCells}},
    {"row by row on four threads", {Computation::Checks::EveryRow, 4, 1}},
};

class StepLinesOfASolve : public test::SolverFixture, public testing::WithParamInterface<StepLinesCase> {
protected:
    std::unique_ptr<StepRecord> SolveBoth(const Computation& computation, LiveLines& live) {
        StepRecorder recorder(source());
        EXPECT_NE(recorder.Listener(), nullptr);
        BothListeners both(recorder, live);
        Outcome outcome;
        try {
            outcome = Solve(grids_, display_, generator_, &both, computation);
        } catch (const Exception& error) {
            return recorder.Failed(error.Message());
        }
        return recorder.Ended(outcome);
    }
};

TEST_P(StepLinesOfASolve, TellEachRowAsTheRuleComputedIt) {
    const StepLinesCase& expected = GetParam();
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        Enter(expected.rows);
        LiveLines live;
        const std::unique_ptr<StepRecord> record = SolveBoth(way.computation, live);
        ASSERT_EQ(static_cast<std::size_t>(record->StepCount()), expected.steps.size() + 1);
        ASSERT_EQ(live.steps.size(), expected.steps.size());
        for (std::int32_t step = 1; step < record->StepCount(); ++step) {
            const StepLinesCase::Step& lines = expected.steps[static_cast<std::size_t>(step - 1)];
            EXPECT_EQ(ExchangesText(record->ExchangesOf(step)), lines.exchanges) << "step " << step;
            EXPECT_EQ(StepLines(AccountInRecord(*record, step), LineTexts::Visible, false), lines.lines)
                << "step " << step;
            std::vector<std::string> withExchanges = lines.lines;
            if (!lines.exchanges.empty()) withExchanges.insert(withExchanges.begin(), lines.exchanges);
            EXPECT_EQ(live.steps[step], withExchanges) << "step " << step;
        }
        StepAccount failed;
        EXPECT_EQ(FailedStepInRecord(*record, failed), !expected.failedStep.empty());
        if (!expected.failedStep.empty()) {
            EXPECT_EQ(StepLines(failed, LineTexts::Visible, false), expected.failedStep);
        }
        EXPECT_EQ(live.failed, expected.failedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StepLinesOfASolve, testing::ValuesIn(test::StepLinesCases()));

// The error of the back substitution comes after every step: no step failed.
TEST_F(StepLinesOfASolve, AFailureAfterTheStepsNamesNoStep) {
    // "00" is no "0": no exchange, and X1 is 0 / 0.
    Enter({{"00", "1", "2"}, {"3", "4", "5"}});
    LiveLines live;
    const std::unique_ptr<StepRecord> record = SolveBoth({}, live);
    ASSERT_EQ(record->Ending(), StepRecord::End::Failed);
    StepAccount failed;
    EXPECT_FALSE(FailedStepInRecord(*record, failed));
    EXPECT_TRUE(live.failed.empty());
    EXPECT_EQ(StepLines(AccountInRecord(*record, 1), LineTexts::Visible, false),
              std::vector<std::string>{"Строка 2 = 3 × строка 1 − 00 × строка 2"});
}

// A long multiplier is quoted whole for kvento-solve and cut as messages are for the
// window; the note quotes it the same way.
TEST_F(StepLinesOfASolve, ALongTextIsWholeAsHeldAndCutWhenVisible) {
    const std::string longOne = test::Repeated("0", 5000) + "16777217";
    Enter({{"3", "1", "1"}, {longOne, "1", "1"}});
    LiveLines live;
    const std::unique_ptr<StepRecord> record = SolveBoth({}, live);
    const std::string whole = "Строка 2 = " + longOne + " × строка 1 − 3 × строка 2 (множитель " + longOne +
                              " взят как 16777216)";
    EXPECT_EQ(live.steps[1], std::vector<std::string>{whole});
    const std::string cut = test::Repeated("0", 2048) + test::Joiner(5008 - 4096) + test::Repeated("0", 2040) + "16777217";
    EXPECT_EQ(StepLines(AccountInRecord(*record, 1), LineTexts::Visible, false),
              std::vector<std::string>{"Строка 2 = " + cut + " × строка 1 − 3 × строка 2 (множитель " + cut +
                                       " взят как 16777216)"});
}

// The note is made as the solve reads the multiplier: a separator set later, under
// which "16777217,0" is no number, leaves the record's lines as they were.
TEST_F(StepLinesOfASolve, TheNoteKeepsTheSeparatorOfTheSolve) {
    Enter({{"3", "1", "1"}, {"16777217,0", "1", "1"}});
    LiveLines live;
    const std::unique_ptr<StepRecord> record = SolveBoth({}, live);
    const std::vector<std::string> lines = {
        "Строка 2 = 16777217,0 × строка 1 − 3 × строка 2 (множитель 16777217,0 взят как 16777216)"};
    EXPECT_EQ(live.steps[1], lines);
    const test::SeparatorScope point('.');
    EXPECT_EQ(StepLines(AccountInRecord(*record, 1), LineTexts::Visible, false), lines);
}

// The note: the multiplier's single value against its text's, to 8 significant digits.
TEST(MultiplierHeldAs, NamesTheSingleValueWhereItsFirstEightDigitsDiffer) {
    const test::SeparatorScope separator(',');
    struct Case {
        const char* text;
        std::optional<std::string> heldAs;
    };
    const Case cases[] = {
        {"3", std::nullopt},
        // 2^24 + 1, the first integer single cannot hold: it rounds to even, 2^24.
        {"16777217", "16777216"},
        // 2^24 + 2 is held exactly.
        {"16777218", std::nullopt},
        {"-16777217", "-16777216"},
        // 0,100000001490116 in single: the difference lies past the 8th digit.
        {"0,1", std::nullopt},
        // 1 + 2^-24 ties to 1; its 8th digit is where they differ.
        {"1,0000000596046447753906", "1"},
        // Single's 24 bits give 7 to 8 digits: the 9th may differ without a note.
        {"0,123456789", std::nullopt},
        // Below single's smallest denormal: held as zero.
        {"1E-50", "0"},
        // Texts a step could not have combined with: no note.
        {"x", std::nullopt},
        {"1E39", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MultiplierHeldAs(c.text), c.heldAs) << c.text;
}

}  // namespace
}  // namespace kvento
