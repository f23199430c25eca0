// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditHistory.h"

#include <utility>

namespace kvento {

// position_ splits the records: Undo reverts the one before it and steps back, Redo repeats the
// one at it and steps forward, Add cuts the list there.
EditHistory::EditHistory(CellGrid& grid, Budget available) : grid_(grid), available_(std::move(available)) {}

// Dividing avoids the overflow that recordBytes * 4 could meet: with 1003 bytes available, 250
// pass and 251 do not.
bool EditHistory::Affords(std::uint64_t recordBytes) const { return recordBytes <= available_() / 4; }

bool EditHistory::Admits(std::uint64_t recordBytes) {
    if (Affords(recordBytes)) return true;
    Clear();
    return false;
}

void EditHistory::Add(std::unique_ptr<HistoryRecord> record) {
    // With five records and position_ 3, the two undone ones go and the new one becomes the
    // fourth.
    records_.resize(position_);
    try {
        records_.push_back(std::move(record));
    } catch (...) {
        // The grid changed, and no record says so.
        Clear();
        throw;
    }
    position_ = records_.size();
}

void EditHistory::Clear() {
    records_.clear();
    position_ = 0;
}

std::optional<CellBlock> EditHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    const HistoryRecord& record = *records_[position_ - 1];
    try {
        record.Undo(grid_);
    } catch (...) {
        // Half undone, the grid matches the records on neither side.
        Clear();
        throw;
    }
    // The record stays in the list for Redo, so the reference is still valid below.
    --position_;
    return record.Changed();
}

std::optional<CellBlock> EditHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    const HistoryRecord& record = *records_[position_];
    try {
        record.Redo(grid_);
    } catch (...) {
        Clear();
        throw;
    }
    ++position_;
    return record.Changed();
}

}  // namespace kvento
