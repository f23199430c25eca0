// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A listener to the elimination that keeps its own copy of the working block from what
// each step names alone, as a view that redraws only the changed rows would: the whole
// block at step 0, then each step's exchanges applied in order and its combined rows
// read again. Beside it, each report keeps the whole block as it stood, so a test can
// tell whether the copy followed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CellGrid.h"
#include "EliminationSteps.h"

namespace kvento::test {

class StepFollower : public EliminationListener {
public:
    using Block = std::vector<std::vector<std::string>>;

    struct Report {
        std::int32_t k;
        std::vector<RowExchange> exchanges;
        std::vector<std::int32_t> combinedRows;
        Block whole;     // rows 1 to n, columns 1 to n + 1, read after the step
        bool followed;   // the copy kept from the named rows equals `whole`
    };

    std::vector<Report> reports;
    // The pivot steps reported failed, as the error left them; `followed` is false.
    std::vector<Report> failures;

    void StepFailed(const EliminationStep& step) noexcept override {
        Block whole;
        for (std::int32_t r = 1; r <= step.n; ++r) whole.push_back(ReadRow(step, r));
        failures.push_back({step.k, {step.exchanges.begin(), step.exchanges.end()},
                            {step.combinedRows.begin(), step.combinedRows.end()}, std::move(whole), false});
    }

    void StepDone(const EliminationStep& step) override {
        if (step.k == 0) {
            copy_.clear();
            for (std::int32_t r = 1; r <= step.n; ++r) copy_.push_back(ReadRow(step, r));
        } else {
            for (const RowExchange& exchange : step.exchanges)
                if (InBlock(step, exchange.upper) && InBlock(step, exchange.lower))
                    std::swap(copy_[exchange.upper - 1], copy_[exchange.lower - 1]);
            for (const std::int32_t r : step.combinedRows)
                if (InBlock(step, r)) copy_[r - 1] = ReadRow(step, r);
        }
        Block whole;
        for (std::int32_t r = 1; r <= step.n; ++r) whole.push_back(ReadRow(step, r));
        const bool followed = whole == copy_;
        reports.push_back({step.k, {step.exchanges.begin(), step.exchanges.end()},
                           {step.combinedRows.begin(), step.combinedRows.end()}, std::move(whole), followed});
    }

private:
    // A row outside the copy (before any step 0, or beyond n) is not followed, and the
    // copy then differs from the whole block.
    bool InBlock(const EliminationStep& step, std::int32_t row) const {
        return row >= 1 && row <= step.n && static_cast<std::size_t>(row) <= copy_.size();
    }
    static std::vector<std::string> ReadRow(const EliminationStep& step, std::int32_t row) {
        std::vector<std::string> texts;
        for (std::int32_t c = 1; c <= step.n + 1; ++c) texts.emplace_back(step.working.GetCell(c, row));
        return texts;
    }

    Block copy_;
};

}  // namespace kvento::test
