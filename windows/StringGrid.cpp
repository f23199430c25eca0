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
#include "GridCommands.h"
#include "GridHeader.h"
#include "GridView.h"
#include "TabSeparated.h"
#include "TabSeparatedWrite.h"

namespace kvento {
namespace {

// Calls meanwhile, when given, once for every StringGrid::kCellsBetweenTurns cells
// counted: the turns of a long paste.
class Turns {
public:
    explicit Turns(const std::function<void()>& meanwhile) : meanwhile_(meanwhile) {}
    void Count(std::uint64_t cells) {
        if (!meanwhile_) return;
        counted_ += cells;
        if (counted_ < StringGrid::kCellsBetweenTurns) return;
        counted_ = 0;
        meanwhile_();
    }

private:
    const std::function<void()>& meanwhile_;
    std::uint64_t counted_ = 0;
};

// As many lines as fit into the view's 32-bit pixel coordinates, with room to spare, and
// no more than the view can keep an entry for at a bounded cost in memory.
constexpr int ShownLineLimit(int lineSize) {
    return std::min(std::numeric_limits<int>::max() / lineSize - 2, StringGrid::kMostShownLines);
}

}  // namespace

StringGrid::StringGrid(CellGrid& grid, QWidget* parent)
    : QTableView(parent),
      model_(new CellGridModel(grid, ShownLineLimit(kDefaultColWidth), ShownLineLimit(kDefaultRowHeight), this)),
      delegate_(new CellEditorDelegate(*this)),
      history_(this),
      menu_(new GridMenu(*this)) {
    SetUpGridView(*this);
    setModel(model_);
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyLineSizes();
        SelectFirstCell();
    });
    ApplyLineSizes();
    SelectFirstCell();
}

StringGrid::~StringGrid() = default;

CellGrid& StringGrid::Grid() const { return model_->Grid(); }

QLineEdit* StringGrid::OpenEditor() const { return state() == EditingState ? delegate_->OpenEditor() : nullptr; }

void StringGrid::CloseEditor() {
    if (QLineEdit* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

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
    const int modelRow = specialRow_ - Grid().FixedRows();
    if (specialRow_ >= 0 && modelRow >= 0 && modelRow < model_->rowCount())
        verticalHeader()->resizeSection(modelRow, specialRowHeight_);
    auto* header = static_cast<GridHeader*>(horizontalHeader());
    header->SetCrossSize(specialRow_ == 0 ? specialRowHeight_ : kDefaultRowHeight);
}

void StringGrid::SelectFirstCell() {
    const QModelIndex first = model_->index(0, 0);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

void StringGrid::OpenCellEditor(Caret caret) {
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
    const bool typed = !text.isEmpty() && text.front().isPrint() &&
                       !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed) {
        // The typed character replaces the whole text.
        OpenCellEditor(Caret::SelectAll);
        if (QLineEdit* editor = delegate_->OpenEditor()) QCoreApplication::sendEvent(editor, event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    CloseEditor();
    menu_->setAccessibleName(accessibleName());
    QPoint place = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        place = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    menu_->popup(place);
}

std::optional<CellBlock> StringGrid::SelectedBlock() const {
    const std::optional<QRect> items = SelectedItems(*this);
    if (!items) return std::nullopt;
    return CellBlock{model_->GridColumn(items->left()), model_->GridRow(items->top()), model_->GridColumn(items->right()),
                     model_->GridRow(items->bottom())};
}

// Selects the block as far as the view shows it, with its first cell current and in sight.
void StringGrid::SelectCells(const CellBlock& block) {
    const QModelIndex first = model_->IndexOfCell(block.left, block.top);
    if (!first.isValid()) return;
    const int lastRow = std::min(block.bottom - Grid().FixedRows(), model_->rowCount() - 1);
    const int lastColumn = std::min(block.right - Grid().FixedCols(), model_->columnCount() - 1);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, model_->index(lastRow, lastColumn)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(first);
}

void StringGrid::CopySelection() {
    const std::optional<CellBlock> block = SelectedBlock();
    if (!block) return;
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
    PasteBlock(model_->GridColumn(currentIndex().column()), model_->GridRow(currentIndex().row()),
               QGuiApplication::clipboard()->text().toStdString());
}

void StringGrid::PasteBlock(std::int32_t column, std::int32_t row, std::string text,
                            const std::function<void()>& meanwhile) {
    const BusyCursor busy;
    const TextRows rows = SplitTabSeparated(text);
    PasteSplit(column, row, std::move(text), rows, meanwhile);
}

// Into the grid's own cells only: what would fall beyond its size is left out.
void StringGrid::PasteSplit(std::int32_t column, std::int32_t row, std::string text, const TextRows& rows,
                            const std::function<void()>& meanwhile) {
    CellGrid& grid = Grid();
    std::size_t widest = 0;
    for (const std::vector<std::string>& fields : rows) widest = std::max(widest, fields.size());
    const std::int64_t height = std::min<std::int64_t>(std::int64_t(rows.size()), grid.RowCount() - std::int64_t{row});
    const std::int64_t width = std::min<std::int64_t>(std::int64_t(widest), grid.ColCount() - std::int64_t{column});
    if (height <= 0 || width <= 0) return;
    const CellBlock block{column, row, static_cast<std::int32_t>(column + width - 1),
                          static_cast<std::int32_t>(row + height - 1)};

    Turns turns(meanwhile);
    std::uint64_t replacedCells = 0;
    std::uint64_t replacedBytes = 0;
    std::uint64_t addedToBody = 0;
    ForEachPastedCell(rows, block, [&](std::int32_t c, std::int32_t r, std::string_view field) {
        const std::string_view old = grid.GetCell(c, r);
        replacedCells += old.empty() ? 0 : 1;
        replacedBytes += old.size();
        addedToBody += c >= 1 && r >= 1 && old.empty() && !field.empty() ? 1 : 0;
        turns.Count(1);
    });
    std::unique_ptr<GridCommand> record;
    if (history_.Admits(PasteCommand::BytesFor(text.size(), replacedCells, replacedBytes))) {
        CellTexts replaced;
        replaced.Reserve(replacedCells, replacedBytes);
        ForEachPastedCell(rows, block, [&](std::int32_t c, std::int32_t r, std::string_view) {
            if (const std::string_view old = grid.GetCell(c, r); !old.empty()) replaced.Add(c, r, old);
            turns.Count(1);
        });
        record = std::make_unique<PasteCommand>(grid, block, std::move(text), std::move(replaced));
    }
    // Grown once, before any cell changes, rather than in the middle of the writing,
    // where moving millions of cells would keep a turn waiting.
    grid.ReserveBodyCells(addedToBody);
    try {
        ForEachPastedCell(rows, block, [&](std::int32_t c, std::int32_t r, std::string_view field) {
            grid.SetCell(c, r, field);
            turns.Count(1);
        });
    } catch (...) {
        // Stopped half-way: the cells match no record.
        history_.Clear();
        throw;
    }
    if (record) history_.Push(std::move(record));
}

// The rows are looked at and joined with turns too: a file's may be millions of cells.
void StringGrid::PasteRows(std::int32_t column, std::int32_t row, const TextRows& rows,
                           const std::function<void()>& meanwhile) {
    const BusyCursor busy;
    Turns turns(meanwhile);
    const auto tabSeparated = [&turns](const std::vector<std::string>& fields) {
        turns.Count(fields.size());
        return std::none_of(fields.begin(), fields.end(), [](const std::string& field) {
            return field.find_first_of("\t\r\n") != std::string::npos;
        });
    };
    if (std::all_of(rows.begin(), rows.end(), tabSeparated)) {
        // As JoinTabSeparated joins them.
        std::string text;
        for (const std::vector<std::string>& fields : rows) {
            WriteTabSeparatedLine(
                static_cast<std::int64_t>(fields.size()),
                [&fields](std::int64_t i) -> const std::string& { return fields[static_cast<std::size_t>(i)]; },
                [&text](std::string_view piece) { text.append(piece); });
            turns.Count(fields.size());
        }
        if (!text.empty()) text.pop_back();
        return PasteSplit(column, row, std::move(text), rows, meanwhile);
    }
    history_.Clear();
    CellGrid& grid = Grid();
    for (std::size_t r = 0; r < rows.size() && row + std::int64_t(r) < grid.RowCount(); ++r)
        for (std::size_t c = 0; c < rows[r].size() && column + std::int64_t(c) < grid.ColCount(); ++c) {
            grid.SetCell(static_cast<std::int32_t>(column + std::int64_t(c)), static_cast<std::int32_t>(row + std::int64_t(r)),
                         rows[r][c]);
            turns.Count(1);
        }
}

bool StringGrid::HasCells() const { return model_->rowCount() > 0 && model_->columnCount() > 0; }

bool StringGrid::SelectionHoldsText() const {
    const std::optional<CellBlock> block = SelectedBlock();
    return block && !Grid().VisitBlock(*block, [](std::int32_t, std::int32_t, std::string_view) { return false; });
}

void StringGrid::SelectAllCells() {
    if (!HasCells()) return;
    selectionModel()->select(
        QItemSelection(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void StringGrid::ClearSelectedCells() {
    const BusyCursor busy;
    const std::optional<CellBlock> block = SelectedBlock();
    if (!block) return;
    CellGrid& grid = Grid();
    std::uint64_t cells = 0;
    std::uint64_t bytes = 0;
    grid.VisitBlock(*block, [&](std::int32_t, std::int32_t, std::string_view text) {
        ++cells;
        bytes += text.size();
        return true;
    });
    if (cells == 0) return;
    // Without a record the places alone are kept, to clear them once the visit is over.
    const bool recorded = history_.Admits(CellTexts::BytesFor(cells, bytes));
    CellTexts cleared;
    cleared.Reserve(cells, recorded ? bytes : 0);
    grid.VisitBlock(*block, [&](std::int32_t column, std::int32_t row, std::string_view text) {
        cleared.Add(column, row, recorded ? text : std::string_view());
        return true;
    });
    for (std::size_t i = 0; i < cleared.Count(); ++i) grid.SetCell(cleared.At(i).column, cleared.At(i).row, "");
    if (recorded) history_.Push(std::make_unique<ClearCommand>(grid, *block, std::move(cleared)));
}

void StringGrid::Undo() {
    const BusyCursor busy;
    CloseEditor();
    if (const std::optional<CellBlock> changed = history_.Undo()) SelectCells(*changed);
}

void StringGrid::Redo() {
    const BusyCursor busy;
    CloseEditor();
    if (const std::optional<CellBlock> changed = history_.Redo()) SelectCells(*changed);
}

void StringGrid::EditorOpened(const QModelIndex& index) {
    EndEdit();
    const std::int32_t column = model_->GridColumn(index.column());
    const std::int32_t row = model_->GridRow(index.row());
    const std::string_view text = Grid().GetCell(column, row);
    Edit edit{column, row, std::nullopt, model_->ChangeCount()};
    // Kept only when a record of it could be: the text after is about as long again.
    if (GridHistory::Affords(EditCommand::BytesFor(text.size(), text.size()))) edit.before = std::string(text);
    edit_ = std::move(edit);
}

void StringGrid::EditorGone() {
    RunHandler([this] { EndEdit(); });
}

void StringGrid::EndEdit() {
    if (!edit_) return;
    Edit edit = std::move(*edit_);
    edit_.reset();
    if (model_->ChangeCount() == edit.changesBefore) return;  // nothing written
    const std::string_view after = Grid().GetCell(edit.column, edit.row);
    if (edit.before && *edit.before == after) return;
    if (!edit.before || !history_.Admits(EditCommand::BytesFor(edit.before->size(), after.size()))) {
        history_.Clear();
        return;
    }
    try {
        history_.Push(
            std::make_unique<EditCommand>(Grid(), edit.column, edit.row, std::move(*edit.before), std::string(after)));
    } catch (...) {
        // The cell changed, and no record says so.
        history_.Clear();
        throw;
    }
}

ProgramWrites::ProgramWrites(StringGrid& grid) : grid_(grid) {
    grid_.CloseEditor();
    changesBefore_ = grid_.Model().ChangeCount();
}

ProgramWrites::~ProgramWrites() {
    if (grid_.Model().ChangeCount() != changesBefore_) grid_.ClearHistory();
}

}  // namespace kvento
