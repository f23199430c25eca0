// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grid's context menu: "Отменить", "Повторить", "Копировать", "Вставить",
// "Выделить всё" and "Очистить", each with its keys shown and a letter of its own to
// choose it by (the window's entries after them have theirs too). An entry that would do nothing where
// it stands is disabled, not hidden.
//
// The keys of undo, redo, select all and clear are shortcuts of the view alone
// (Qt::WidgetShortcut), so they act in no other grid and not in an open editor, whose
// own keys rule there. They are given explicitly: the platform's standard lists differ
// (on X11 redo is only Ctrl+Shift+Z, and delete includes Ctrl+D). Copy and paste keep
// their keys in the view's own key handling, as before; the menu only shows them.

#include <QMenu>
#include <array>

namespace kvento {

class StringGrid;

enum class GridAction { Undo, Redo, Copy, Paste, SelectAll, Clear };

class GridMenu : public QMenu {
    Q_OBJECT

public:
    explicit GridMenu(StringGrid& grid);

    QAction* Action(GridAction action) const { return actions_[static_cast<std::size_t>(action)]; }
    // Entries of the window's own, after a separator at the end.
    void AddActions(const QList<QAction*>& actions);

    // The states of the entries whose keys the view has: asked just before a key is
    // matched against the shortcuts, so that a key is never taken or lost on a stale state.
    void UpdateKeyedStates();
    // Every state, the clipboard's too; asked when the menu opens. The clipboard may
    // belong to another program, so it is not asked at every key.
    void UpdateStates();

private:
    void AddAction(GridAction action, const QString& text, const QList<QKeySequence>& keys,
                   void (StringGrid::*handler)(), bool keyedInView);

    StringGrid& grid_;
    std::array<QAction*, 6> actions_{};
};

}  // namespace kvento
