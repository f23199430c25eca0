#pragma once

// The undo history of one grid: its edits, pastes and clears, undone and redone cell by
// cell. A record may take at most a quarter of the memory the process can still have
// (the set-up's budget); a change whose record would take more clears the history and
// is made without one. An undo or a redo that fails (memory runs out) clears the history
// too, and its error goes on to the caller, never through QUndoStack.

#include <QUndoStack>
#include <cstdint>
#include <memory>
#include <optional>

#include "CellGrid.h"

namespace kvento {

class GridCommand;

class GridHistory {
public:
    explicit GridHistory(QObject* parent);

    const QUndoStack& Stack() const { return *stack_; }

    // Whether a record of this many bytes would keep within the budget.
    static bool Affords(std::uint64_t recordBytes);
    // Whether a record of this many bytes may be kept; when not, the history is cleared.
    bool Admits(std::uint64_t recordBytes);
    // Records a change already made.
    void Push(std::unique_ptr<GridCommand> command);
    void Clear() { stack_->clear(); }

    // The cells the undone or redone change wrote; nothing when there was none to undo or redo.
    std::optional<CellBlock> Undo();
    std::optional<CellBlock> Redo();

private:
    std::optional<CellBlock> AfterStep(int commandIndex);

    QUndoStack* stack_;
};

}  // namespace kvento
