// SPDX-License-Identifier: GPL-3.0-or-later
#include "StringGrid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <memory>

#include "Appearance.h"
#include "BusyCursor.h"
#include "CellEditorDelegate.h"
#include "CellGridModel.h"
#include "Errors.h"
#include "GridEdits.h"
#include "GridHeader.h"
#include "GridView.h"
#include "TabSeparated.h"

namespace kvento {
namespace {

// As many lines as fit into the view's 32-bit pixel coordinates, with room to spare, and
// no more than the view can keep an entry for at a bounded cost in memory.
constexpr int ShownLineLimit(int lineSize) {
    return std::min(std::numeric_limits<int>::max() / lineSize - 2, StringGrid::kMostShownLines);
}

}  // namespace

StringGrid::StringGrid(CellGrid& grid, QWidget* parent, EditHistory::Budget budget)
    : QTableView(parent),
      model_(new CellGridModel(grid, ShownLineLimit(kDefaultColWidth), ShownLineLimit(kDefaultRowHeight), this)),
      delegate_(new CellEditorDelegate(*this)),
      history_(grid, std::move(budget)),
      menu_(new GridMenu(*this)) {
    SetUpGridView(*this);
    setModel(model_);
    setItemDelegate(delegate_);
    // The view itself starts an edit only on a double click. The keys that start one are handled
    // in keyPressEvent, which goes through OpenCellEditor.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // Connected after setModel, so the view's own handling of a reset has run by then: it drops
    // the section sizes and the current cell, and both are put back here.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyLineSizes();
        SelectFirstCell();
    });
    // The model was filled before the connection was made, so the first layout is done by hand.
    ApplyLineSizes();
    SelectFirstCell();
}

StringGrid::~StringGrid() = default;

CellGrid& StringGrid::Grid() const { return model_->Grid(); }

QLineEdit* StringGrid::OpenEditor() const { return state() == EditingState ? delegate_->OpenEditor() : nullptr; }

void StringGrid::CloseEditor() {
    if (QLineEdit* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The row counts from the grid's top, fixed rows included. It is remembered, not just applied,
// because a model reset loses section sizes; one row is remembered at a time.
void StringGrid::SetRowHeight(std::int32_t row, int height) {
    specialRow_ = row;
    specialRowHeight_ = height;
    ApplyLineSizes();
}

void StringGrid::RunHandler(const std::function<void()>& handler) {
    if (runner_) {
        runner_(handler);
    } else {
        handler();
    }
}

// focusNextPrevChild is protected in QWidget; this opens it to callers outside the class.
void StringGrid::MoveFocusOut(bool forward) { focusNextPrevChild(forward); }

void StringGrid::DrawNow() {
    // What the event loop would do before the first paint: the headers' sections, the
    // frame, the scroll bars and the cells' places, then the paint itself.
    ensurePolished();
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) header->doItemsLayout();
    doItemsLayout();
    repaint();
}

// The fixed lines are headers while they are fixed; once a size takes them away they
// become ordinary cells and their headers go.
void StringGrid::ApplyLineSizes() {
    horizontalHeader()->setVisible(Grid().FixedRows() > 0);
    verticalHeader()->setVisible(Grid().FixedCols() > 0);
    // The vertical header counts from the first row that is not fixed: with one fixed row, grid
    // row 1 is section 0. A fixed row comes out negative and a row past the shown ones fails the
    // range test; either way the height stays remembered for a later reset.
    const int modelRow = specialRow_ - Grid().FixedRows();
    if (specialRow_ >= 0 && modelRow >= 0 && modelRow < model_->rowCount())
        verticalHeader()->resizeSection(modelRow, specialRowHeight_);
    // The cast is unchecked: the horizontal header must already be a GridHeader when this first
    // runs, in the constructor. Grid row 0, while fixed, is drawn by that header, so its special
    // height goes there and not to a section.
    auto* header = static_cast<GridHeader*>(horizontalHeader());
    header->SetCrossSize(specialRow_ == 0 ? specialRowHeight_ : kDefaultRowHeight);
}

void StringGrid::SelectFirstCell() {
    // With no cells the index is invalid and no cell becomes current, which is why the editing and
    // pasting methods test currentIndex() first.
    const QModelIndex first = model_->index(0, 0);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

void StringGrid::OpenCellEditor(Caret caret) {
    // AllEditTriggers forces the edit past the double-click setting above; it still fails for a
    // cell that is not editable or while another edit is open.
    if (!currentIndex().isValid() || !edit(currentIndex(), AllEditTriggers, nullptr)) return;
    QLineEdit* editor = delegate_->OpenEditor();
    if (editor == nullptr) return;
    if (caret == Caret::SelectAll) {
        editor->selectAll();
    } else {
        editor->deselect();
        editor->end(false);
    }
}

bool StringGrid::event(QEvent* event) {
    // Sent before a key is matched against the shortcuts.
    if (event->type() == QEvent::ShortcutOverride) menu_->UpdateKeyedStates();
    return QTableView::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, which would otherwise make it differ from a plain
    // Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        RunHandler([this] { CopySelection(); });
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        RunHandler([this] { PasteFromClipboard(); });
        return;
    }
    switch (event->key()) {
        case Qt::Key_Escape:
            // Not kept: the window's Esc rule applies.
            event->ignore();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key counts as handled even if no editor opens, so Enter in a grid does not
            // travel on to the window and press its default button.
            if (modifiers == Qt::NoModifier) OpenCellEditor(Caret::SelectAll);
            return;
        case Qt::Key_F2:
            if (modifiers == Qt::NoModifier) {
                OpenCellEditor(Caret::AtEnd);
                return;
            }
            break;
        default:
            break;
    }
    const QString text = event->text();
    // Shift is allowed, for capitals. Backspace, Tab and the like carry unprintable text or none
    // and go on to the table view.
    const bool typed = !text.isEmpty() && text.front().isPrint() &&
                       !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        // The typed character replaces the whole text.
        OpenCellEditor(Caret::SelectAll);
        // The editor opened with its text selected, so passing the same key on replaces it: typing
        // 7 over 12.5 leaves 7. If no editor opened the key is dropped, and the view's search by
        // typed text does not see it.
        if (QLineEdit* editor = delegate_->OpenEditor()) QCoreApplication::sendEvent(editor, event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    CloseEditor();
    menu_->setAccessibleName(accessibleName());
    QPoint place = event->globalPos();
    // The menu key has no mouse position of its own, so the menu opens at the lower left corner of
    // the current cell.
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        place = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    menu_->popup(place);
}

std::optional<CellBlock> StringGrid::SelectedBlock() const {
    const std::optional<QRect> items = SelectedItems(*this);
    if (!items) return std::nullopt;
    // QRect's right() and bottom() are inclusive, as the block's are: view columns 0 to 2 with one
    // fixed column give grid columns 1 to 3.
    return CellBlock{model_->GridColumn(items->left()), model_->GridRow(items->top()), model_->GridColumn(items->right()),
                     model_->GridRow(items->bottom())};
}

// Selects the block as far as the view shows it, with its first cell current and in sight.
void StringGrid::SelectCells(const CellBlock& block) {
    const QModelIndex first = model_->IndexOfCell(block.left, block.top);
    if (!first.isValid()) return;
    // The block may reach past the shown lines: with one fixed row and 4 rows shown, bottom 5
    // becomes row 4 and is cut to 3.
    const int lastRow = std::min(block.bottom - Grid().FixedRows(), model_->rowCount() - 1);
    const int lastColumn = std::min(block.right - Grid().FixedCols(), model_->columnCount() - 1);
    // NoUpdate moves the current cell without touching the selection, which the next call replaces
    // as a whole.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, model_->index(lastRow, lastColumn)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(first);
}

void StringGrid::CopySelection() {
    const std::optional<CellBlock> block = SelectedBlock();
    if (!block) return;
    // Tested before any text is built; exactly kMostCopiedCells still passes.
    if (block->CellCount() > kMostCopiedCells)
        throw Exception("Cannot copy " + std::to_string(block->CellCount()) + " cells: at most " +
                        std::to_string(kMostCopiedCells) + " can be copied at once");
    const CellGrid& grid = Grid();
    const std::string text =
        BlockText(*block, [&grid](std::int32_t column, std::int32_t row) { return grid.GetCell(column, row); });
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void StringGrid::PasteFromClipboard() {
    if (!currentIndex().isValid()) return;
    // The clipboard's text may be large, and its owner slow to hand it over.
    const BusyCursor busy;
    // The paste starts at the current cell, which need not be the selection's top left one.
    PasteRows(model_->GridColumn(currentIndex().column()), model_->GridRow(currentIndex().row()),
              SplitTabSeparated(QGuiApplication::clipboard()->text().toStdString()));
}

void StringGrid::PasteRows(std::int32_t column, std::int32_t row, TextRows rows,
                           const std::function<void()>& meanwhile) {
    const BusyCursor busy;
    PasteCells(history_, column, row, std::move(rows), meanwhile);
}

bool StringGrid::HasCells() const { return model_->rowCount() > 0 && model_->columnCount() > 0; }

bool StringGrid::SelectionHoldsText() const {
    const std::optional<CellBlock> block = SelectedBlock();
    // The visitor answers false at once, so the visit ends at the first text found, and a false
    // result means there was one.
    return block && !Grid().VisitBlock(*block, [](std::int32_t, std::int32_t, std::string_view) { return false; });
}

void StringGrid::SelectAllCells() {
    if (!HasCells()) return;
    // One range given by its two corners, so the cost does not grow with the number of cells.
    selectionModel()->select(
        QItemSelection(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void StringGrid::ClearSelectedCells() {
    const BusyCursor busy;
    if (const std::optional<CellBlock> block = SelectedBlock()) ClearCells(history_, *block);
}

void StringGrid::Undo() {
    const BusyCursor busy;
    // An edit still open is ended first, so that its record is in the history before a step is
    // taken back.
    CloseEditor();
    if (const std::optional<CellBlock> changed = history_.Undo()) SelectCells(*changed);
}

void StringGrid::Redo() {
    const BusyCursor busy;
    CloseEditor();
    if (const std::optional<CellBlock> changed = history_.Redo()) SelectCells(*changed);
}

void StringGrid::EditorOpened(const QModelIndex& index) {
    // An earlier edit whose end has not been reported yet is recorded now; overwriting edit_ would
    // lose it.
    EndEdit();
    const std::int32_t column = model_->GridColumn(index.column());
    const std::int32_t row = model_->GridRow(index.row());
    edit_ = Edit{column, row, TextBeforeEdit(history_, column, row), model_->ChangeCount()};
}

void StringGrid::EditorGone() {
    // Recording may throw, and the runner takes the error to the window.
    RunHandler([this] { EndEdit(); });
}

void StringGrid::EndEdit() {
    if (!edit_) return;
    // Taken out and reset before recording, so that a second call, or one after a failure, does
    // not record the same edit again.
    Edit edit = std::move(*edit_);
    edit_.reset();
    // The count tells whether anything was written: 7 before and 7 now means no record, while 7
    // and 12 give one record for all the keystrokes together.
    if (model_->ChangeCount() == edit.changesBefore) return;  // nothing written
    RecordCellEdit(history_, edit.column, edit.row, std::move(edit.before));
}

ProgramWrites::ProgramWrites(StringGrid& grid) : grid_(grid) {
    // Closed before the count is taken, so that what closing the editor writes is not counted as
    // the program's.
    grid_.CloseEditor();
    changesBefore_ = grid_.Model().ChangeCount();
}

ProgramWrites::~ProgramWrites() {
    // Runs during an exception too. An unchanged count means the records still fit the grid, and
    // the user keeps the undo history.
    if (grid_.Model().ChangeCount() != changesBefore_) grid_.ClearHistory();
}

}  // namespace kvento
