// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Follows a solve into a record of its steps, when the system is small enough to keep:
// the choice is made from the source grid before the solve copies it, so a solve is
// recorded whole or not at all.

#include <cstdint>
#include <memory>
#include <string>

#include "EliminationSteps.h"
#include "Outcome.h"
#include "StepRecord.h"

namespace kvento {

class CellGrid;

// The largest record made: its places ((n + 1)(n + n(n + 1)/2 - 1), so n <= 198 by
// default) and the bytes of the source block's texts, which the record copies.
struct RecordingBound {
    std::int64_t mostPlaces = 4'000'000;
    std::uint64_t mostBlockBytes = std::uint64_t{64} << 20;
};

class StepRecorder : public EliminationListener {
public:
    explicit StepRecorder(const CellGrid& source, const RecordingBound& bound = {});

    // The listener to give the solve: this recorder, or none for a system too large.
    EliminationListener* Listener() { return record_->Ending() == StepRecord::End::TooLarge ? nullptr : this; }
    void StepDone(const EliminationStep& step) override { record_->Keep(step); }
    void StepFailed(const EliminationStep& step) noexcept override { record_->KeepFailure(step); }

    // The record, once the solve has ended: with its outcome, or with the message of the
    // error that ended it.
    std::unique_ptr<StepRecord> Ended(Outcome outcome);
    std::unique_ptr<StepRecord> Failed(std::string message);

private:
    std::unique_ptr<StepRecord> record_;
};

}  // namespace kvento
