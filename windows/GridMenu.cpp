// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

#include "StringGrid.h"

namespace kvento {

GridMenu::GridMenu(StringGrid& grid) : QMenu(&grid), grid_(grid) {
    setObjectName(QStringLiteral("GridMenu"));
    AddAction(GridAction::Undo, QStringLiteral("&Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
              &StringGrid::Undo, true);
    AddAction(GridAction::Redo, QStringLiteral("&Повторить"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
              &StringGrid::Redo, true);
    addSeparator();
    AddAction(GridAction::Copy, QStringLiteral("&Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
              &StringGrid::CopySelection, false);
    AddAction(GridAction::Paste, QStringLiteral("Вст&авить"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
              &StringGrid::PasteFromClipboard, false);
    addSeparator();
    AddAction(GridAction::SelectAll, QStringLiteral("&Выделить всё"), {QKeySequence(Qt::CTRL | Qt::Key_A)},
              &StringGrid::SelectAllCells, true);
    AddAction(GridAction::Clear, QStringLiteral("О&чистить"), {QKeySequence(Qt::Key_Delete)},
              &StringGrid::ClearSelectedCells, true);
    // The states are worked out anew each time the menu is about to show, since the selection and
    // the clipboard may have changed since the last time.
    connect(this, &QMenu::aboutToShow, this, &GridMenu::UpdateStates);
}

void GridMenu::AddAction(GridAction action, const QString& text, const QList<QKeySequence>& keys,
                         void (StringGrid::*handler)(), bool keyedInView) {
    auto* entry = new QAction(text, this);
    entry->setShortcuts(keys);
    // With this context a key works only while a widget holding the action has the focus, so it is
    // the grid_.addAction below that brings the key to life in the view.
    entry->setShortcutContext(Qt::WidgetShortcut);
    // Some platforms hide shortcuts in context menus unless an action asks for them.
    entry->setShortcutVisibleInContextMenu(true);
    // Run as the grid's handlers are, so that an error reaches the error box. Called
    // through std::invoke: g++ 12's -fsanitize=vptr misreads (grid_.*handler)() on the
    // reference member inside a lambda that captures this, as a stack-buffer-underflow.
    connect(entry, &QAction::triggered, this,
            [this, handler] { grid_.RunHandler([this, handler] { std::invoke(handler, grid_); }); });
    addAction(entry);
    if (keyedInView) grid_.addAction(entry);
    // The slot is the enumerator's value, so a new GridAction also needs a larger actions_ array
    // and an AddAction call in the constructor; until then Action has no entry to return for it.
    actions_[static_cast<std::size_t>(action)] = entry;
}

// These entries are not put in actions_, so the two update methods leave their states alone. Each
// call adds a separator of its own.
void GridMenu::AddActions(const QList<QAction*>& actions) {
    addSeparator();
    addActions(actions);
}

// A disabled action's shortcut does not trigger it, so these states govern the keys as well as the
// look of the menu.
void GridMenu::UpdateKeyedStates() {
    Action(GridAction::Undo)->setEnabled(grid_.History().CanUndo());
    Action(GridAction::Redo)->setEnabled(grid_.History().CanRedo());
    Action(GridAction::SelectAll)->setEnabled(grid_.HasCells());
    Action(GridAction::Clear)->setEnabled(grid_.SelectionHoldsText());
}

void GridMenu::UpdateStates() {
    UpdateKeyedStates();
    const bool onACell = grid_.currentIndex().isValid();
    Action(GridAction::Copy)->setEnabled(onACell);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // The tests run from the cheapest on: the clipboard's text is fetched only when there is a
    // current cell and text is on offer, and an empty text leaves the entry disabled.
    Action(GridAction::Paste)->setEnabled(onACell && clipboard != nullptr && clipboard->hasText() &&
                                          !clipboard->text().isEmpty());
}

}  // namespace kvento
