// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepRecord.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "CellGrid.h"
#include "StepLines.h"

namespace kvento {

std::int64_t RecordPlaces(std::int64_t n) {
    if (n < 1) return 0;
    // Beyond this n the count passes 2^62; no record of such a size is ever made.
    if (n > (std::int64_t{1} << 20)) return std::numeric_limits<std::int64_t>::max();
    return (n + 1) * (n + n * (n + 1) / 2 - 1);
}

std::unique_ptr<StepRecord> StepRecord::NotRecorded() {
    std::unique_ptr<StepRecord> record(new StepRecord());
    record->end_ = End::TooLarge;
    return record;
}

StepRecord::StepRecord(std::int32_t n, std::uint64_t blockBytes) : n_(std::max(n, 0)) {
    const auto cells = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_ + 1);
    places_ = std::make_unique_for_overwrite<Kept[]>(static_cast<std::size_t>(RecordPlaces(n_)));
    firstPlace_.reserve(cells);
    std::size_t place = 0;
    for (std::int32_t r = 1; r <= n_; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c) {
            firstPlace_.push_back(place);
            place += static_cast<std::size_t>(RowPlaces(r));
        }
    keptCount_.assign(cells, 0);
    texts_.reserve(blockBytes);
    from_.resize(static_cast<std::size_t>(n_) + 1);
    // So that a step's empty lists take no room of their own.
    exchanges_.reserve(static_cast<std::size_t>(LastStep()) + 1);
    combined_.reserve(static_cast<std::size_t>(LastStep()) + 1);
    heldAs_.reserve(static_cast<std::size_t>(LastStep()) + 1);
}

std::span<const StepRecord::Kept> StepRecord::KeptFor(std::int32_t column, std::int32_t row) const {
    const std::size_t cell = CellIndex(column, row);
    return {places_.get() + firstPlace_[cell], static_cast<std::size_t>(keptCount_[cell])};
}

std::string_view StepRecord::TextAt(std::int32_t column, std::int32_t row, std::int32_t step) const {
    const std::span<const Kept> kept = KeptFor(column, row);
    // The last text kept at this step or before it; step 0 kept one for every cell.
    const auto after = std::upper_bound(kept.begin(), kept.end(), step,
                                        [](std::int32_t s, const Kept& k) { return s < k.step; });
    return after == kept.begin() ? std::string_view() : Text(*(after - 1));
}

bool StepRecord::ChangedIn(std::int32_t column, std::int32_t row, std::int32_t step) const {
    if (step == 0) return false;
    const std::span<const Kept> kept = KeptFor(column, row);
    const auto at = std::lower_bound(kept.begin(), kept.end(), step,
                                     [](const Kept& k, std::int32_t s) { return k.step < s; });
    return at != kept.end() && at->step == step;
}

std::span<const RowExchange> StepRecord::ExchangesOf(std::int32_t step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= exchanges_.size()) return {};
    return exchanges_[static_cast<std::size_t>(step)];
}

std::span<const std::int32_t> StepRecord::CombinedIn(std::int32_t step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= combined_.size()) return {};
    return combined_[static_cast<std::size_t>(step)];
}

std::span<const std::string> StepRecord::HeldAsIn(std::int32_t step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= heldAs_.size()) return {};
    return heldAs_[static_cast<std::size_t>(step)];
}

// Each combined row's multiplier, its text in column k after the step's exchanges and
// before its combination: the text its source row held after the step before.
std::vector<std::string> StepRecord::HeldAsOf(const EliminationStep& step) const {
    std::vector<std::int32_t> from(static_cast<std::size_t>(n_) + 1);
    for (std::int32_t r = 0; r <= n_; ++r) from[static_cast<std::size_t>(r)] = r;
    for (const RowExchange& exchange : step.exchanges)
        std::swap(from[static_cast<std::size_t>(exchange.upper)], from[static_cast<std::size_t>(exchange.lower)]);
    std::vector<std::string> heldAs;
    heldAs.reserve(step.combinedRows.size());
    for (const std::int32_t row : step.combinedRows) {
        const Kept& multiplier = LastBefore(CellIndex(step.k, from[static_cast<std::size_t>(row)]), step.k);
        heldAs.push_back(MultiplierHeldAs(Text(multiplier)).value_or(std::string()));
    }
    return heldAs;
}

void StepRecord::KeepFailure(const EliminationStep& step) noexcept {
    if (end_ == End::TooLarge || step.n != n_ || step.k != stepCount_ || step.k < 1 || step.k > LastStep()) return;
    try {
        failure_.emplace(FailedStep{{step.exchanges.begin(), step.exchanges.end()},
                                    {step.combinedRows.begin(), step.combinedRows.end()},
                                    HeldAsOf(step)});
    } catch (...) {
        // Out of memory: the record tells the failure without the step's rows.
        failure_.reset();
    }
}

void StepRecord::Finish(End end, std::string message) {
    // A system found too large stays so: the view says only that.
    if (end_ == End::TooLarge) return;
    end_ = end;
    message_ = std::move(message);
}

void StepRecord::Keep(const EliminationStep& step) {
    if (step.n != n_ || step.k != stepCount_ || step.k > LastStep())
        throw std::logic_error("a step record was given a step out of order");
    if (step.k == 0) {
        KeepCopy(step);
    } else {
        KeepPivotStep(step);
    }
    ++stepCount_;
}

const StepRecord::Kept& StepRecord::LastBefore(std::size_t cell, std::int32_t step) const {
    const Kept* kept = places_.get() + firstPlace_[cell];
    const std::int32_t count = keptCount_[cell];
    return kept[count - 1].step < step ? kept[count - 1] : kept[count - 2];
}

void StepRecord::Append(std::size_t cell, Kept kept) {
    places_[firstPlace_[cell] + static_cast<std::size_t>(keptCount_[cell])] = kept;
    ++keptCount_[cell];
}

// Into room reserved beforehand: never allocates.
StepRecord::Kept StepRecord::Stored(std::string_view text, std::int32_t step) {
    const Kept kept{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()), step};
    texts_.append(text);
    return kept;
}

namespace {

// The room for the texts, reserved before any is kept, so that a step is kept whole or
// not at all. Offsets are 32 bits wide: a record's texts stay far below 4 GB.
void Reserve(std::string& texts, std::uint64_t more) {
    if (texts.size() + more > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the texts of a step record passed 4 GB");
    texts.reserve(texts.size() + more);
}

}  // namespace

// Every cell of the block, as copied.
void StepRecord::KeepCopy(const EliminationStep& step) {
    std::uint64_t bytes = 0;
    for (std::int32_t r = 1; r <= n_; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c) bytes += step.working.GetCell(c, r).size();
    Reserve(texts_, bytes);
    exchanges_.emplace_back();
    combined_.emplace_back();
    heldAs_.emplace_back();
    for (std::int32_t r = 1; r <= n_; ++r)
        for (std::int32_t c = 1; c <= n_ + 1; ++c) Append(CellIndex(c, r), Stored(step.working.GetCell(c, r), 0));
}

// Only the rows the step names are looked at. A row that an exchange moved and no
// combination rewrote holds the texts its source row held before the step, which the
// record has already: they are kept again without a copy. A combined row is read.
void StepRecord::KeepPivotStep(const EliminationStep& step) {
    const std::int32_t k = step.k;
    const auto named = [&](std::int32_t row) {
        if (row < k || row > n_) throw std::logic_error("a pivot step named a row outside its rows");
    };
    for (const RowExchange& exchange : step.exchanges) {
        named(exchange.upper);
        named(exchange.lower);
    }
    for (const std::int32_t row : step.combinedRows) named(row);

    // Everything that may allocate comes first.
    exchanges_.emplace_back(step.exchanges.begin(), step.exchanges.end());
    try {
        combined_.emplace_back(step.combinedRows.begin(), step.combinedRows.end());
    } catch (...) {
        exchanges_.pop_back();
        throw;
    }
    try {
        heldAs_.push_back(HeldAsOf(step));
    } catch (...) {
        exchanges_.pop_back();
        combined_.pop_back();
        throw;
    }
    try {
        read_.clear();
        std::uint64_t bytes = 0;
        for (const std::int32_t row : step.combinedRows)
            for (std::int32_t c = 1; c <= n_ + 1; ++c) {
                read_.push_back(step.working.GetCell(c, row));
                bytes += read_.back().size();
            }
        Reserve(texts_, bytes);
    } catch (...) {
        exchanges_.pop_back();
        combined_.pop_back();
        heldAs_.pop_back();
        throw;
    }

    for (std::int32_t r = 1; r <= n_; ++r) from_[static_cast<std::size_t>(r)] = r;
    for (const RowExchange& exchange : step.exchanges)
        std::swap(from_[static_cast<std::size_t>(exchange.upper)], from_[static_cast<std::size_t>(exchange.lower)]);

    // A row exchanged back to its place in the same step holds what it held.
    for (std::int32_t row = k; row <= n_; ++row) {
        const std::int32_t source = from_[static_cast<std::size_t>(row)];
        if (source == row || std::binary_search(step.combinedRows.begin(), step.combinedRows.end(), row)) continue;
        for (std::int32_t c = 1; c <= n_ + 1; ++c) {
            const std::size_t cell = CellIndex(c, row);
            const Kept moved = LastBefore(CellIndex(c, source), k);
            if (Text(moved) != Text(LastBefore(cell, k))) Append(cell, {moved.offset, moved.size, k});
        }
    }
    for (std::size_t i = 0; i < step.combinedRows.size(); ++i) {
        const std::int32_t row = step.combinedRows[i];
        for (std::int32_t c = 1; c <= n_ + 1; ++c) {
            const std::size_t cell = CellIndex(c, row);
            const std::string_view text = read_[i * static_cast<std::size_t>(n_ + 1) + static_cast<std::size_t>(c - 1)];
            if (text != Text(LastBefore(cell, k))) Append(cell, Stored(text, k));
        }
    }
}

}  // namespace kvento
