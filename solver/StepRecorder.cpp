// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepRecorder.h"

#include <utility>

#include "CellGrid.h"
#include "SumColumn.h"

namespace kvento {
namespace {

// The bytes of the texts the copy will take: rows 1 to n, columns 1 to n + 1.
std::uint64_t BlockBytes(const CellGrid& source, std::int32_t n) {
    std::uint64_t bytes = 0;
    if (n < 1) return bytes;
    source.VisitBlock({1, 1, n + 1, n}, [&](std::int32_t, std::int32_t, std::string_view text) {
        bytes += text.size();
        return true;
    });
    return bytes;
}

}  // namespace

StepRecorder::StepRecorder(const CellGrid& source, const RecordingBound& bound) {
    const std::int32_t n = UnknownCountOrZero(source);
    // The places first: a system of many unknowns is refused without a look at its texts.
    if (RecordPlaces(n) > bound.mostPlaces) {
        record_ = StepRecord::NotRecorded();
        return;
    }
    const std::uint64_t bytes = BlockBytes(source, n);
    record_ = bytes > bound.mostBlockBytes ? StepRecord::NotRecorded() : std::make_unique<StepRecord>(n, bytes);
}

std::unique_ptr<StepRecord> StepRecorder::Ended(Outcome outcome) {
    record_->Finish(outcome == Outcome::Solved ? StepRecord::End::Solved : StepRecord::End::NoSolution);
    return std::move(record_);
}

std::unique_ptr<StepRecord> StepRecorder::Failed(std::string message) {
    record_->Finish(StepRecord::End::Failed, std::move(message));
    return std::move(record_);
}

}  // namespace kvento
