// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The undo history of one grid: the records of its changes, oldest first, and the
// position between the changes undone and those not. A record may take at most a quarter
// of the memory the budget reports (the budget the set-up and the input bound ask); a
// change whose record would take more clears the history and is made without one.
// Undoing and redoing write the grid cell by cell; an error on the way passes out to the
// caller as anywhere else, and clears the history, which no longer matches the grid.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CellGrid.h"

namespace kvento {

// One change of a grid, made already when it is recorded.
class HistoryRecord {
public:
    virtual ~HistoryRecord() = default;

    // The cells the change wrote, which an undo or a redo selects.
    const CellBlock& Changed() const { return changed_; }

    virtual void Undo(CellGrid& grid) const = 0;
    virtual void Redo(CellGrid& grid) const = 0;

protected:
    explicit HistoryRecord(const CellBlock& changed) : changed_(changed) {}

private:
    CellBlock changed_;
};

class EditHistory {
public:
    // The bytes the process can still allocate, asked afresh at every check.
    using Budget = std::function<std::uint64_t()>;

    EditHistory(CellGrid& grid, Budget available);
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    CellGrid& Grid() const { return grid_; }

    // Whether a record of this many bytes would keep within the budget.
    bool Affords(std::uint64_t recordBytes) const;
    // Whether a record of this many bytes may be kept; when not, the history is cleared.
    bool Admits(std::uint64_t recordBytes);
    // Records a change already made, after the position; the changes undone go. When
    // there is no room for the record, the history is cleared and the error passes on.
    void Add(std::unique_ptr<HistoryRecord> record);
    void Clear();

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < records_.size(); }
    // The records kept, undone or not.
    std::size_t Count() const { return records_.size(); }

    // The cells the undone or redone change wrote; nothing when there was none to undo or redo.
    std::optional<CellBlock> Undo();
    std::optional<CellBlock> Redo();

private:
    CellGrid& grid_;
    Budget available_;
    std::vector<std::unique_ptr<HistoryRecord>> records_;
    std::size_t position_ = 0;  // the records before it are the changes not undone
};

}  // namespace kvento
