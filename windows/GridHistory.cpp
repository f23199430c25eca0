#include "GridHistory.h"

#include "GridCommands.h"
#include "MemoryBudget.h"

namespace kvento {

GridHistory::GridHistory(QObject* parent) : stack_(new QUndoStack(parent)) {}

bool GridHistory::Affords(std::uint64_t recordBytes) { return recordBytes <= AvailableMemoryBytes() / 4; }

bool GridHistory::Admits(std::uint64_t recordBytes) {
    if (Affords(recordBytes)) return true;
    Clear();
    return false;
}

void GridHistory::Push(std::unique_ptr<GridCommand> command) { stack_->push(command.release()); }

std::optional<CellBlock> GridHistory::Undo() {
    if (!stack_->canUndo()) return std::nullopt;
    stack_->undo();
    return AfterStep(stack_->index());
}

std::optional<CellBlock> GridHistory::Redo() {
    if (!stack_->canRedo()) return std::nullopt;
    stack_->redo();
    return AfterStep(stack_->index() - 1);
}

std::optional<CellBlock> GridHistory::AfterStep(int commandIndex) {
    // Every command on the stack is a GridCommand: only Push adds them.
    const auto* command = static_cast<const GridCommand*>(stack_->command(commandIndex));
    if (std::exception_ptr failure = command->TakeFailure()) {
        // Half undone, the grid no longer matches the records on either side.
        Clear();
        std::rethrow_exception(failure);
    }
    return command->Changed();
}

}  // namespace kvento
