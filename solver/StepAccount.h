// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a pivot step did to each row below its pivot row, in the rule's own terms: which
// rows it combined, with the texts it read for the multiplier and the pivot, which it
// left because their cell in the pivot column is "0", and, for a step that raised an
// error, the row it stopped in. The lines of StepLines.h are made from it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EliminationSteps.h"

namespace kvento {

class StepRecord;

struct RowCombination {
    std::int32_t row;
    // The row's text in the pivot column as the step read it, after its exchanges.
    std::string_view multiplier;
    // The multiplier's single value where the line names it (MultiplierHeldAs), else "".
    std::string_view heldAs;
};

struct StepAccount {
    std::int32_t k = 0;
    // The pivot row's text in the pivot column, after the step's exchanges.
    std::string_view pivot;
    std::vector<RowExchange> exchanges;
    // In the order combined.
    std::vector<RowCombination> combined;
    // The rows below the pivot row whose cell in column k is "0", ascending; of a failed
    // step, only those before the row it stopped in.
    std::vector<std::int32_t> unchanged;
    bool failed = false;
    // The row whose combination raised the error; 0 when the error came before any row.
    std::int32_t stoppedIn = 0;
};

// The account of pivot step k of a system of n unknowns, from the texts of column k as
// they stood before the step (row 1 to n), what the step reported, and the held-as
// texts of its combined rows (none, or one for each). The views point into the texts
// given, which must outlive the account.
StepAccount AccountOfStep(std::int32_t k, std::int32_t n, std::span<const RowExchange> exchanges,
                          std::span<const std::int32_t> combinedRows, std::span<const std::string> heldAs,
                          bool failed, const std::function<std::string_view(std::int32_t row)>& columnBefore);

// The account of a recorded pivot step, 1 <= step < record.StepCount().
StepAccount AccountInRecord(const StepRecord& record, std::int32_t step);
// The account of the pivot step in which the recorded solve failed, numbered
// record.StepCount(); false when the record holds no such step.
bool FailedStepInRecord(const StepRecord& record, StepAccount& account);

// Follows a solve and gives the account of each pivot step as it is reported, keeping
// only the column the next step reads: for a listener that has no record. The notes of
// the multipliers are made as the step is reported, with the separator of the solve.
class StepAccountant {
public:
    // For a step reported done or failed; valid until the next call.
    const StepAccount& AccountOf(const EliminationStep& step, bool failed);
    // After the step's account was taken: keeps the column the next step reads.
    void Follow(const EliminationStep& step);

private:
    std::vector<std::string> column_;  // by row, from 1
    std::vector<std::string> heldAs_;
    StepAccount account_;
};

}  // namespace kvento
