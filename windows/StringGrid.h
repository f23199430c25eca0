// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grid control: a table view of one CellGrid with the fixed lines as headers, cells
// 40 pixels wide and 15 high, range selection and in-place editing, copy and paste of
// a block of cells as tab-separated lines, clearing, a context menu and an undo history.

#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "CellGrid.h"
#include "EditHistory.h"
#include "GridEdits.h"
#include "MemoryBudget.h"
#include "TabSeparated.h"
#include "GridView.h"
#include "GridMenu.h"

class QLineEdit;

namespace kvento {

class CellEditorDelegate;
class CellGridModel;

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = kvento::kDefaultColWidth;
    static constexpr int kDefaultRowHeight = kvento::kDefaultRowHeight;
    // The most rows or columns a view shows: its headers keep some 30 bytes for each, so
    // five of them at this length take under a gigabyte. Beyond it the grid keeps every
    // text and the solver works on them; only the view stops short.
    static constexpr int kMostShownLines = 1 << 22;

    using HandlerRunner = std::function<void(const std::function<void()>&)>;

    // The history's records are bounded by what the budget reports (EditHistory.h).
    StringGrid(CellGrid& grid, QWidget* parent = nullptr, EditHistory::Budget budget = AvailableMemoryBytes);
    ~StringGrid() override;

    CellGrid& Grid() const;
    CellGridModel& Model() const { return *model_; }

    // A row whose height is not the default one, kept across every change of size.
    void SetRowHeight(std::int32_t row, int height);

    // The window's way of running the grid's own handlers (editing, pasting), so that
    // an error in them reaches the error box.
    void SetHandlerRunner(HandlerRunner runner) { runner_ = std::move(runner); }
    void RunHandler(const std::function<void()>& handler);

    // Lays the view out and draws it now, without waiting for the event loop.
    void DrawNow();

    QLineEdit* OpenEditor() const;
    // Closes the open editor, if any, which ends its edit.
    void CloseEditor();
    void MoveFocusOut(bool forward);

    // A copy of more cells than this is refused: the text alone would take gigabytes.
    static constexpr std::int64_t kMostCopiedCells = 10'000'000;
    void CopySelection();
    // The clipboard's text split once into rows of cells (SplitTabSeparated) and pasted
    // from the current cell on.
    void PasteFromClipboard();
    // Writes rows of cells from (column, row) on, clipped at the grid's size: one change
    // of the history, as Ctrl+V makes (PasteCells). While the cells go in, meanwhile,
    // when given, is called after every kCellsBetweenTurns.
    static constexpr std::uint64_t kCellsBetweenTurns = kvento::kCellsBetweenTurns;
    void PasteRows(std::int32_t column, std::int32_t row, TextRows rows, const std::function<void()>& meanwhile = {});
    // Empties each selected cell that holds a text (ClearCells).
    void ClearSelectedCells();
    // Selects every cell that is not fixed, keeping the current cell.
    void SelectAllCells();
    bool HasCells() const;
    bool SelectionHoldsText() const;

    // The last edit, paste or clear undone or redone, its cells then selected and shown.
    void Undo();
    void Redo();
    const EditHistory& History() const { return history_; }
    void ClearHistory() { history_.Clear(); }

    GridMenu& ContextMenu() const { return *menu_; }
    QAction* Action(GridAction action) const { return menu_->Action(action); }

    // From the delegate: one edit runs from its editor's opening to its going, however
    // it goes (closed by Enter, or destroyed by a change of size).
    void EditorOpened(const QModelIndex& index);
    void EditorGone();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Caret { SelectAll, AtEnd };
    void OpenCellEditor(Caret caret);
    void ApplyLineSizes();
    void SelectFirstCell();
    // The smallest block holding the selection (or the current cell), in the grid's cells.
    std::optional<CellBlock> SelectedBlock() const;
    void SelectCells(const CellBlock& block);
    void EndEdit();

    // The cell an open editor edits and its text before the first keystroke, when a
    // record of it may be kept.
    struct Edit {
        std::int32_t column;
        std::int32_t row;
        std::optional<std::string> before;
        std::uint64_t changesBefore;  // of the grid, to tell whether anything was written
    };

    CellGridModel* model_;
    CellEditorDelegate* delegate_;
    EditHistory history_;
    GridMenu* menu_;
    HandlerRunner runner_;
    std::optional<Edit> edit_;
    std::int32_t specialRow_ = -1;
    int specialRowHeight_ = kDefaultRowHeight;
};

// While it lives, a grid's cells are written by the program rather than the user (a
// set-up, a solve): the open editor is closed at once, and when it ends, however the
// writing ended, the grid's history is cleared if the grid changed, since its records
// would bring back the texts of another system.
class ProgramWrites {
public:
    explicit ProgramWrites(StringGrid& grid);
    ProgramWrites(const ProgramWrites&) = delete;
    ProgramWrites& operator=(const ProgramWrites&) = delete;
    ~ProgramWrites();

private:
    StringGrid& grid_;
    std::uint64_t changesBefore_;
};

}  // namespace kvento
