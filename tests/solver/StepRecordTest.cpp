// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SolverFixture.h"
#include "StepFollower.h"
#include "StepRecorder.h"

namespace kvento {
namespace {

using test::Rows;

// Both listeners learn of every step: the record, and a follower that keeps the whole
// block after each step to hold the record against.
class BothListeners : public EliminationListener {
public:
    BothListeners(EliminationListener* record, EliminationListener& follower) : record_(record), follower_(follower) {}
    void StepDone(const EliminationStep& step) override {
        if (record_ != nullptr) record_->StepDone(step);
        follower_.StepDone(step);
    }

private:
    EliminationListener* record_;
    EliminationListener& follower_;
};

class Recording : public test::SolverFixture {
protected:
    // Solves with a recorder, ending the record as the window does.
    std::unique_ptr<StepRecord> SolveRecorded(const RecordingBound& bound = {}) {
        StepRecorder recorder(source(), bound);
        follower_ = test::StepFollower();
        BothListeners both(recorder.Listener(), follower_);
        display_.requests.clear();
        Outcome outcome;
        try {
            outcome = Solve(grids_, display_, generator_, &both);
        } catch (const Exception& error) {
            return recorder.Failed(error.Message());
        }
        return recorder.Ended(outcome);
    }

    // The record's texts, marks and exchanges of each step against the whole block the
    // follower kept: a cell is changed in a step exactly when its text differs from the
    // one it had after the step before.
    void ExpectRecordFollowsEveryStep(const StepRecord& record) const {
        ASSERT_EQ(static_cast<std::size_t>(record.StepCount()), follower_.reports.size());
        for (std::int32_t k = 0; k < record.StepCount(); ++k) {
            const auto& report = follower_.reports[static_cast<std::size_t>(k)];
            for (std::int32_t r = 1; r <= record.N(); ++r)
                for (std::int32_t c = 1; c <= record.N() + 1; ++c) {
                    const std::string& text = report.whole[r - 1][c - 1];
                    EXPECT_EQ(record.TextAt(c, r, k), text) << "cell (" << c << ", " << r << ") at step " << k;
                    const bool changed =
                        k > 0 && follower_.reports[static_cast<std::size_t>(k - 1)].whole[r - 1][c - 1] != text;
                    EXPECT_EQ(record.ChangedIn(c, r, k), changed) << "cell (" << c << ", " << r << ") at step " << k;
                }
            const std::span<const RowExchange> exchanges = record.ExchangesOf(k);
            EXPECT_EQ(std::vector<RowExchange>(exchanges.begin(), exchanges.end()), report.exchanges) << "step " << k;
        }
    }

    test::StepFollower follower_;
};

// The places of a record: step 0 and, for row r, one for each step 1 to min(r, n - 1).
TEST(RecordPlaces, CountTheTextsEachRowCanTake) {
    EXPECT_EQ(RecordPlaces(0), 0);
    EXPECT_EQ(RecordPlaces(-3), 0);
    EXPECT_EQ(RecordPlaces(1), 2);    // the copy alone
    EXPECT_EQ(RecordPlaces(2), 12);   // 3 columns: row 1 twice, row 2 twice
    EXPECT_EQ(RecordPlaces(3), 32);   // 4 columns: 2 + 3 + 3
    // The default bound of 4,000,000 lies between these two.
    EXPECT_EQ(RecordPlaces(198), 3'959'702);
    EXPECT_EQ(RecordPlaces(199), 4'019'600);
    // The largest grid's n, whose count would overflow.
    EXPECT_EQ(RecordPlaces(CellGrid::kMaxSize - 2), std::numeric_limits<std::int64_t>::max());
}

struct BoundCase {
    const char* name;
    Rows rows;
    RecordingBound bound;
    bool recorded;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class RecordingBounded : public Recording, public testing::WithParamInterface<BoundCase> {};

// Decided from the source grid before the copy; a system refused is solved all the same.
TEST_P(RecordingBounded, DecidesBeforeTheCopy) {
    Enter(GetParam().rows);
    // What the working grid holds from before is replaced by the copy and does not count.
    working().SetCell(1, 1, std::string(1000, '7'));
    StepRecorder recorder(source(), GetParam().bound);
    EXPECT_EQ(recorder.Listener() != nullptr, GetParam().recorded);
    const std::unique_ptr<StepRecord> record = SolveRecorded(GetParam().bound);
    if (GetParam().recorded) {
        EXPECT_EQ(record->Ending(), StepRecord::End::Solved);
        EXPECT_EQ(record->StepCount(), static_cast<std::int32_t>(GetParam().rows.size()));
    } else {
        EXPECT_EQ(record->Ending(), StepRecord::End::TooLarge);
        EXPECT_EQ(record->StepCount(), 0);
    }
    EXPECT_EQ(follower_.reports.size(), GetParam().rows.size());
}

// Three unknowns take 32 places; these rows' texts take 12 bytes.
const Rows kTwelveBytes = {{"1", "1", "1", "3"}, {"1", "2", "1", "4"}, {"1", "1", "2", "4"}};
const Rows kThirteenBytes = {{"1", "1", "1", "3"}, {"1", "2", "1", "4"}, {"1", "1", "2", "4,0"}};
const Rows kFourUnknowns = {
    {"1", "0", "0", "0", "1"}, {"0", "1", "0", "0", "1"}, {"0", "0", "1", "0", "1"}, {"0", "0", "0", "1", "1"}};

INSTANTIATE_TEST_SUITE_P(Table, RecordingBounded, testing::Values(
    BoundCase{"at both bounds", kTwelveBytes, {32, 12}, true},
    BoundCase{"one place too few", kTwelveBytes, {31, 12}, false},
    BoundCase{"one byte too many", kThirteenBytes, {32, 12}, false},
    // Refused by its places alone, though its texts take 20 bytes.
    BoundCase{"four unknowns with room for three", kFourUnknowns, {32, 1000}, false},
    BoundCase{"the program's bound", kThirteenBytes, {}, true}
));

TEST_F(Recording, TheProgramsBoundTakes198UnknownsAndNot199) {
    for (const std::int32_t n : {198, 199}) {
        window_.edit1 = IntegerToText(n);
        SetUpMatrix(window_, grids_);
        StepRecorder recorder(source());
        EXPECT_EQ(recorder.Listener() != nullptr, n == 198) << n << " unknowns";
    }
    // Texts of 64 MB in all, and one byte more.
    Enter({{"1", "2"}});
    source().SetCell(2, 1, std::string((std::size_t{64} << 20) - 1, '2'));
    EXPECT_NE(StepRecorder(source()).Listener(), nullptr);
    source().SetCell(2, 1, std::string(std::size_t{64} << 20, '2'));
    EXPECT_EQ(StepRecorder(source()).Listener(), nullptr);
}

struct RecordCase {
    const char* name;
    Rows rows;
    std::int32_t stepCount;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordingSteps : public Recording, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordingSteps, KeepEveryStepsTextsAndMarksTheChangedCells) {
    Enter(GetParam().rows);
    const std::unique_ptr<StepRecord> record = SolveRecorded();
    EXPECT_EQ(record->StepCount(), GetParam().stepCount);
    ExpectRecordFollowsEveryStep(*record);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingSteps, testing::Values(
    RecordCase{"one unknown", {{"2", "1"}}, 1},
    RecordCase{"the example of the README", {{"2", "1", "5"}, {"1", "3", "10"}}, 2},
    // Step 1 exchanges rows 1 and 2, then 2 and 3; steps 2 and 3 rewrite "0" as "0".
    RecordCase{"two exchanges in one step",
               {{"0", "0", "1", "0", "1"}, {"1", "0", "0", "0", "1"}, {"0", "1", "0", "0", "1"}, {"1", "1", "1", "1", "4"}},
               4},
    // The two rows hold "1" in column 2: the exchange changes nothing there.
    RecordCase{"an exchange of equal texts", {{"0", "1", "5"}, {"3", "1", "6"}}, 2},
    RecordCase{"a zero pivot made by the first step is exchanged in the second",
               {{"1", "1", "1", "3"}, {"1", "1", "2", "4"}, {"1", "2", "1", "4"}}, 3},
    RecordCase{"empty cells and texts that are no numbers, in rows left alone",
               {{"1", "1", "", "2"}, {"0", "1", "x", "y"}, {"0", "0", "1", "1"}}, 3},
    RecordCase{"an overflow in step 2 keeps steps 0 and 1",
               {{"1", "1", "1", "1"}, {"1", "1e20", "1", "1"}, {"1", "1e20", "2", "1"}}, 2}
));

// "0" written over "0" by a combination is no change; the cells that did change are.
TEST_F(Recording, MarksOnlyTheTextsThatChanged) {
    Enter({{"0", "0", "1", "0", "1"}, {"1", "0", "0", "0", "1"}, {"0", "1", "0", "0", "1"}, {"1", "1", "1", "1", "4"}});
    const std::unique_ptr<StepRecord> record = SolveRecorded();
    ASSERT_EQ(record->StepCount(), 4);
    EXPECT_EQ(record->TextAt(1, 4, 1), "0");
    EXPECT_EQ(record->TextAt(1, 4, 2), "0");
    EXPECT_FALSE(record->ChangedIn(1, 4, 2));
    EXPECT_TRUE(record->ChangedIn(2, 4, 2));
    // An exchange: row 1 takes row 2's "1" where it held "0", and "1" again at the end.
    EXPECT_TRUE(record->ChangedIn(1, 1, 1));
    EXPECT_FALSE(record->ChangedIn(5, 1, 1));
    // Nothing is marked after the copy, and a step past the last shows the last.
    for (std::int32_t c = 1; c <= 5; ++c) EXPECT_FALSE(record->ChangedIn(c, 2, 0));
    EXPECT_EQ(record->TextAt(5, 4, 7), "-1");
}

// A text an exchange moves is the text the record has already, not a copy of it.
TEST_F(Recording, KeepsAMovedTextOnce) {
    const std::string longText(1 << 20, 'q');
    // Step 1 exchanges rows 1 and 3, and the long text's row is never combined: the
    // back substitution fails on it once every step is done.
    Enter({{"0", "0", "1", longText}, {"0", "1", "0", "1"}, {"1", "0", "0", "1"}});
    const std::unique_ptr<StepRecord> record = SolveRecorded();
    ASSERT_EQ(record->StepCount(), 3);
    EXPECT_EQ(record->TextAt(4, 3, 1), longText);
    const char* const stored = record->TextAt(4, 1, 0).data();
    std::int32_t seen = 0;
    for (std::int32_t k = 0; k < 3; ++k)
        for (std::int32_t r = 1; r <= 3; ++r)
            if (record->TextAt(4, r, k).size() == longText.size()) {
                EXPECT_EQ(record->TextAt(4, r, k).data(), stored) << "row " << r << " at step " << k;
                ++seen;
            }
    EXPECT_EQ(seen, 3);
    ExpectRecordFollowsEveryStep(*record);
}

// The step that raised the error is not kept; where it was raised is told apart.
TEST_F(Recording, AFailedSolveKeepsTheStepsItCompleted) {
    Enter({{"1", "1", "1", "1"}, {"1", "1e20", "1", "1"}, {"1", "1e20", "2", "1"}});
    std::unique_ptr<StepRecord> record = SolveRecorded();
    EXPECT_EQ(record->Ending(), StepRecord::End::Failed);
    EXPECT_EQ(record->Message(), "Floating point overflow");
    EXPECT_EQ(record->StepCount(), 2);
    EXPECT_TRUE(record->FailedInElimination());

    // Every step done; the division by the pivot "00" fails in the back substitution.
    Enter({{"00", "1", "2"}, {"3", "4", "5"}});
    record = SolveRecorded();
    EXPECT_EQ(record->Ending(), StepRecord::End::Failed);
    EXPECT_EQ(record->StepCount(), 2);
    EXPECT_FALSE(record->FailedInElimination());
    ExpectRecordFollowsEveryStep(*record);

}

// The record's end names the outcome; only an error carries a message.
TEST_F(Recording, TheEndNamesTheOutcome) {
    Enter({{"1", "1", "1"}, {"1", "1", "2"}});
    std::unique_ptr<StepRecord> record = SolveRecorded();
    EXPECT_EQ(record->Ending(), StepRecord::End::NoSolution);
    EXPECT_EQ(record->Message(), "");
    EXPECT_EQ(record->StepCount(), 2);

    Enter({{"1", "1", "2"}, {"1", "-1", "0"}});
    record = SolveRecorded();
    EXPECT_EQ(record->Ending(), StepRecord::End::Solved);
    EXPECT_EQ(record->Message(), "");
}

TEST_F(Recording, ARecordNotMadeStaysSo) {
    Enter(kTwelveBytes);
    StepRecorder recorder(source(), {31, 12});
    EXPECT_EQ(recorder.Listener(), nullptr);
    const std::unique_ptr<StepRecord> record = recorder.Failed("Floating point overflow");
    EXPECT_EQ(record->Ending(), StepRecord::End::TooLarge);
    EXPECT_EQ(record->Message(), "");
    EXPECT_EQ(record->StepCount(), 0);
}

}  // namespace
}  // namespace kvento
