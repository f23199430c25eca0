#include "StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "Appearance.h"
#include "CellEditorDelegate.h"
#include "CellGridModel.h"
#include "GridHeader.h"
#include "TabSeparated.h"

namespace kvento {
namespace {

// As many lines as fit into the view's 32-bit pixel coordinates, with room to spare, and
// no more than the view can keep an entry for at a bounded cost in memory.
constexpr int ShownLineLimit(int lineSize) {
    return std::min(std::numeric_limits<int>::max() / lineSize - 2, StringGrid::kMostShownLines);
}

}  // namespace

StringGrid::StringGrid(CellGrid& grid, QWidget* parent)
    : QTableView(parent),
      model_(new CellGridModel(grid, ShownLineLimit(kDefaultColWidth), ShownLineLimit(kDefaultRowHeight), this)),
      delegate_(new CellEditorDelegate(*this)) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, kDefaultColWidth, kDefaultRowHeight, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, kDefaultRowHeight, kDefaultColWidth, this));
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // A text wider than its cell is cut at the cell's edge, as the grid always draws it.
    setTextElideMode(Qt::ElideNone);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFont(GridFont());
    // A grid without the keyboard focus draws its selection in these colours, a grey
    // ground and the text as it stands, so that the user sees which grid the keys go to.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Midlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Active, QPalette::Text));
    setPalette(colours);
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

void StringGrid::CopySelection() {
    QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty() && currentIndex().isValid()) selection.select(currentIndex(), currentIndex());
    if (selection.isEmpty()) return;
    int top = selection.front().top(), bottom = selection.front().bottom();
    int left = selection.front().left(), right = selection.front().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    TextRows rows;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = left; column <= right; ++column)
            cells.emplace_back(Grid().GetCell(model_->GridColumn(column), model_->GridRow(row)));
    }
    // A spreadsheet ends the block's last line too.
    QGuiApplication::clipboard()->setText(QString::fromStdString(JoinTabSeparated(rows) + '\n'));
}

// Writes from the current cell on, into the grid's own cells only: what would fall
// beyond its size is left out.
void StringGrid::PasteFromClipboard() {
    if (!currentIndex().isValid()) return;
    const std::int32_t firstColumn = model_->GridColumn(currentIndex().column());
    const std::int32_t firstRow = model_->GridRow(currentIndex().row());
    const TextRows rows = SplitTabSeparated(QGuiApplication::clipboard()->text().toStdString());
    CellGrid& grid = Grid();
    for (std::size_t i = 0; i < rows.size() && firstRow + std::int64_t(i) < grid.RowCount(); ++i) {
        const std::vector<std::string>& cells = rows[i];
        for (std::size_t j = 0; j < cells.size() && firstColumn + std::int64_t(j) < grid.ColCount(); ++j)
            grid.SetCell(static_cast<std::int32_t>(firstColumn + std::int64_t(j)),
                         static_cast<std::int32_t>(firstRow + std::int64_t(i)), cells[j]);
    }
}

}  // namespace kvento
