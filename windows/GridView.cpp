// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

#include "Appearance.h"
#include "DerivedColours.h"
#include "GridHeader.h"
#include "TabSeparatedWrite.h"

namespace kvento {
namespace {

// Shift+F10 asks for the context menu as the Menu key does, where Qt has only the latter.
class ContextMenuKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
        auto* view = static_cast<QWidget*>(watched);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()), Qt::NoModifier);
        QCoreApplication::sendEvent(view, &menu);
        return true;
    }
};

}  // namespace

void SetUpGridView(QTableView& view) {
    view.installEventFilter(new ContextMenuKey(&view));
    view.setHorizontalHeader(new GridHeader(Qt::Horizontal, kDefaultColWidth, kDefaultRowHeight, &view));
    view.setVerticalHeader(new GridHeader(Qt::Vertical, kDefaultRowHeight, kDefaultColWidth, &view));
    view.setSelectionMode(QAbstractItemView::ContiguousSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.setTabKeyNavigation(false);
    view.setCornerButtonEnabled(false);
    view.setWordWrap(false);
    // A text wider than its cell is cut at the cell's edge, as the grid always draws it.
    view.setTextElideMode(Qt::ElideNone);
    view.setFrameStyle(QFrame::Box | QFrame::Plain);
    view.setLineWidth(1);
    view.setFont(GridFont());
    // A grid without the keyboard focus draws its selection in these colours, a grey
    // ground and the text as it stands, so that the user sees which grid the keys go to.
    DeriveColours(view, [](QPalette& colours) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Midlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Active, QPalette::Text));
        MakeSelectionReadable(colours);
    });
}

std::optional<QRect> SelectedItems(const QAbstractItemView& view) {
    QItemSelection selection = view.selectionModel()->selection();
    if (selection.isEmpty() && view.currentIndex().isValid()) selection.select(view.currentIndex(), view.currentIndex());
    if (selection.isEmpty()) return std::nullopt;
    int top = selection.front().top(), bottom = selection.front().bottom();
    int left = selection.front().left(), right = selection.front().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::string BlockText(const CellBlock& block, const std::function<std::string_view(std::int32_t, std::int32_t)>& text) {
    std::string copied;
    WriteTabSeparatedBlock(block, text, [&copied](std::string_view piece) { copied.append(piece); });
    return copied;
}

}  // namespace kvento
