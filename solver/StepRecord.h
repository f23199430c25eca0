// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of one solve, as the window shows them one at a time: for each cell of the
// working block, every text it took that differs from the one before, with the step
// that wrote it; the exchanges of each step; and how the solve ended.
//
// A pivot step k rewrites only rows k to n (the exchanges of its pass reach no row
// above the pivot row, and the combined rows lie below it), so row r takes a text at
// step 0 and at most once in each step 1 to min(r, n - 1). The record keeps that many
// places for each cell of row r, (n + 1)(n + n(n + 1)/2 - 1) in all, taken at once, so
// that a step never allocates a place of its own.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EliminationSteps.h"

namespace kvento {

// The places a record of n unknowns takes: (n + 1)(n + n(n + 1)/2 - 1), 0 for n < 1,
// and the largest value of the type for any n whose count would not fit it.
std::int64_t RecordPlaces(std::int64_t n);

class StepRecord {
public:
    // How the solve ended, as the record learned it.
    enum class End {
        Running,     // the solve has not ended yet
        Solved,      // every unknown has a value
        NoSolution,  // the system has no solution
        Failed,      // Message(): the error's, as ResetArithmeticAndGetMessage gives it
        TooLarge,    // the solve was not recorded
    };

    // A record not made: the system was found too large before its copy.
    static std::unique_ptr<StepRecord> NotRecorded();
    // Room for the steps of a system of n unknowns whose block's texts take blockBytes.
    StepRecord(std::int32_t n, std::uint64_t blockBytes);
    StepRecord(const StepRecord&) = delete;
    StepRecord& operator=(const StepRecord&) = delete;

    std::int32_t N() const { return n_; }
    // The steps completed: 0 before the copy, then 1 + the last step done.
    std::int32_t StepCount() const { return stepCount_; }
    // The last step a solve of n unknowns makes: n - 1, or 0 for the copy alone.
    std::int32_t LastStep() const { return n_ > 1 ? n_ - 1 : 0; }
    End Ending() const { return end_; }
    // The message of the error that ended the solve; "" for any other end.
    const std::string& Message() const { return message_; }
    // Whether an error ended the solve in a step of the elimination, the one numbered
    // StepCount(), rather than in the back substitution, after every step.
    bool FailedInElimination() const { return end_ == End::Failed && stepCount_ <= LastStep(); }

    // The text of cell (column, row) of the working block, 1 <= column <= n + 1 and
    // 1 <= row <= n, as it stood after the step, 0 <= step < StepCount().
    std::string_view TextAt(std::int32_t column, std::int32_t row, std::int32_t step) const;
    // Whether the step gave the cell a text other than the one it had; never for step 0.
    bool ChangedIn(std::int32_t column, std::int32_t row, std::int32_t step) const;
    // The exchanges of a step, in the order made.
    std::span<const RowExchange> ExchangesOf(std::int32_t step) const;
    // The rows a step combined with its pivot row, ascending; none for step 0.
    std::span<const std::int32_t> CombinedIn(std::int32_t step) const;
    // For each of those rows, the text of its multiplier's single value where that
    // differs from the multiplier's text (MultiplierHeldAs, StepLines.h), else "": read
    // as the solve read them, with the decimal separator of that time.
    std::span<const std::string> HeldAsIn(std::int32_t step) const;

    // The pivot step that raised the error ending the solve, numbered StepCount(): what
    // it did before the row that failed. Its texts are those of the step before it.
    struct FailedStep {
        std::vector<RowExchange> exchanges;
        std::vector<std::int32_t> combinedRows;
        std::vector<std::string> heldAs;  // as HeldAsIn gives them
    };
    // None when the solve did not fail in a pivot step, or the step could not be kept.
    const FailedStep* Failure() const { return failure_ ? &*failure_ : nullptr; }

    // The values of the unknowns a solve found, X1 to Xn, as the results grid holds them;
    // none when it found none.
    const std::vector<std::string>& Values() const { return values_; }
    void KeepValues(std::vector<std::string> values) { values_ = std::move(values); }

    // Keeps the step, as the listener of the solve learns of it.
    void Keep(const EliminationStep& step);
    // Keeps what a failed pivot step did; without room for it, nothing is kept.
    void KeepFailure(const EliminationStep& step) noexcept;
    void Finish(End end, std::string message = {});

private:
    StepRecord() = default;

    // One text a cell took: where it lies among the texts, and the step that wrote it.
    struct Kept {
        std::uint32_t offset;
        std::uint32_t size;
        std::int32_t step;
    };

    std::int32_t RowPlaces(std::int32_t row) const { return 1 + std::min(row, LastStep()); }
    std::size_t CellIndex(std::int32_t column, std::int32_t row) const {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(n_ + 1) + static_cast<std::size_t>(column - 1);
    }
    std::span<const Kept> KeptFor(std::int32_t column, std::int32_t row) const;
    // The cell's last text from a step before this one.
    const Kept& LastBefore(std::size_t cell, std::int32_t step) const;
    std::string_view Text(const Kept& kept) const { return {texts_.data() + kept.offset, kept.size}; }
    void Append(std::size_t cell, Kept kept);
    Kept Stored(std::string_view text, std::int32_t step);

    void KeepCopy(const EliminationStep& step);
    std::vector<std::string> HeldAsOf(const EliminationStep& step) const;
    void KeepPivotStep(const EliminationStep& step);

    std::int32_t n_ = 0;
    std::int32_t stepCount_ = 0;
    // The places of every cell, row by row, each cell's texts in the order of their steps.
    std::unique_ptr<Kept[]> places_;
    std::vector<std::size_t> firstPlace_;  // by cell
    std::vector<std::int32_t> keptCount_;  // by cell
    // Every text kept, one after the other; a text an exchange moved is kept once.
    std::string texts_;
    std::vector<std::vector<RowExchange>> exchanges_;  // by step
    std::vector<std::vector<std::int32_t>> combined_;  // by step
    std::vector<std::vector<std::string>> heldAs_;     // by step
    std::optional<FailedStep> failure_;
    std::vector<std::string> values_;
    End end_ = End::Running;
    std::string message_;

    // Reused from step to step: the row each row's texts came from, and the texts read.
    std::vector<std::int32_t> from_;
    std::vector<std::string_view> read_;
};

}  // namespace kvento
