// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepAccount.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "CellGrid.h"
#include "StepLines.h"
#include "StepRecord.h"

namespace kvento {

// Replays the exchanges on row numbers instead of moving texts, then sorts the rows below the
// pivot into combined, unchanged and, after an error, the one it stopped in.
StepAccount AccountOfStep(std::int32_t k, std::int32_t n, std::span<const RowExchange> exchanges,
                          std::span<const std::int32_t> combinedRows, std::span<const std::string> heldAs,
                          bool failed, const std::function<std::string_view(std::int32_t row)>& columnBefore) {
    // The row each row's texts came from: the exchanges, in the order made, move whole rows.
    std::vector<std::int32_t> from(static_cast<std::size_t>(n) + 1);
    // Starts with each row as its own source. Exchanges 1-2 and then 2-3 give from[1] = 2, from[2]
    // = 3 and from[3] = 1, so the order of the swaps matters.
    std::iota(from.begin(), from.end(), 0);
    for (const RowExchange& exchange : exchanges)
        std::swap(from[static_cast<std::size_t>(exchange.upper)], from[static_cast<std::size_t>(exchange.lower)]);
    const auto read = [&](std::int32_t row) { return columnBefore(from[static_cast<std::size_t>(row)]); };

    StepAccount account;
    account.k = k;
    account.pivot = read(k);
    account.exchanges.assign(exchanges.begin(), exchanges.end());
    account.failed = failed;
    // heldAs may be empty: StepAccountant passes none and fills the notes in afterwards.
    for (std::size_t i = 0; i < combinedRows.size(); ++i)
        account.combined.push_back(
            {combinedRows[i], read(combinedRows[i]), i < heldAs.size() ? std::string_view(heldAs[i]) : std::string_view()});

    // The rows are taken in order and a "0" is left alone, so a failed step stopped in
    // the first row after those combined that is not "0".
    std::int32_t last = n;
    // Example: k = 1, n = 5, rows 2 and 4 combined, row 3 "0" and row 5 "7". The search starts at
    // row 5 and stops there, last becomes 4, and row 3 alone is unchanged. Were row 5 "0" too,
    // stoppedIn would stay 0 and last would still be 4, so nothing is claimed about rows after the
    // last combined one.
    if (failed) {
        const std::int32_t after = combinedRows.empty() ? k + 1 : combinedRows.back() + 1;
        for (std::int32_t row = after; row <= n && account.stoppedIn == 0; ++row)
            if (!IsZeroText(read(row))) account.stoppedIn = row;
        last = account.stoppedIn != 0 ? account.stoppedIn - 1 : after - 1;
    }
    for (std::int32_t row = k + 1; row <= last; ++row)
        if (IsZeroText(read(row))) account.unchanged.push_back(row);
    return account;
}

// Step k works on column k, so the step number is also the column, and the texts before it are
// those kept after step - 1. The views point into the record, whose text buffer a later Keep may
// reallocate.
StepAccount AccountInRecord(const StepRecord& record, std::int32_t step) {
    return AccountOfStep(step, record.N(), record.ExchangesOf(step), record.CombinedIn(step), record.HeldAsIn(step),
                         false, [&](std::int32_t row) { return record.TextAt(step, row, step - 1); });
}

// Needs Finish to have set End::Failed as well as a kept failure; otherwise account is left as it
// was. StepCount() numbers the failed step because Keep advances it only once a step is kept.
bool FailedStepInRecord(const StepRecord& record, StepAccount& account) {
    const StepRecord::FailedStep* failure = record.Failure();
    if (failure == nullptr || !record.FailedInElimination()) return false;
    const std::int32_t step = record.StepCount();
    account = AccountOfStep(step, record.N(), failure->exchanges, failure->combinedRows, failure->heldAs, true,
                            [&](std::int32_t row) { return record.TextAt(step, row, step - 1); });
    return true;
}

// Reads the column stored by the previous Follow, so the copy, step 0, must be followed before
// pivot step 1 is accounted for.
const StepAccount& StepAccountant::AccountOf(const EliminationStep& step, bool failed) {
    const auto column = [this](std::int32_t row) { return std::string_view(column_[static_cast<std::size_t>(row)]); };
    account_ = AccountOfStep(step.k, step.n, step.exchanges, step.combinedRows, {}, failed, column);
    heldAs_.clear();
    for (const RowCombination& combination : account_.combined)
        heldAs_.push_back(MultiplierHeldAs(combination.multiplier).value_or(std::string()));
    // The views are set once heldAs_ is complete: growing the vector can move its strings, and a
    // short string's characters may move with it.
    for (std::size_t i = 0; i < heldAs_.size(); ++i) account_.combined[i].heldAs = heldAs_[i];
    return account_;
}

// Every row: the exchanges of the next step may reach any row below its pivot row.
void StepAccountant::Follow(const EliminationStep& step) {
    // The account is dropped first, since its views point into the column_ strings that are
    // overwritten below.
    account_ = {};
    column_.resize(static_cast<std::size_t>(step.n) + 1);
    const std::int32_t next = step.k + 1;
    for (std::int32_t row = 1; row <= step.n; ++row)
        column_[static_cast<std::size_t>(row)] = next <= step.n ? step.working.GetCell(next, row) : std::string_view();
}

}  // namespace kvento
