#include "GridMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "StringGrid.h"

namespace kvento {

GridMenu::GridMenu(StringGrid& grid) : QMenu(&grid), grid_(grid) {
    setObjectName(QStringLiteral("GridMenu"));
    AddAction(GridAction::Undo, QStringLiteral("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, true);
    AddAction(GridAction::Redo, QStringLiteral("Повторить"),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}, true);
    addSeparator();
    AddAction(GridAction::Copy, QStringLiteral("Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, false);
    AddAction(GridAction::Paste, QStringLiteral("Вставить"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, false);
    addSeparator();
    AddAction(GridAction::SelectAll, QStringLiteral("Выделить всё"), {QKeySequence(Qt::CTRL | Qt::Key_A)}, true);
    AddAction(GridAction::Clear, QStringLiteral("Очистить"), {QKeySequence(Qt::Key_Delete)}, true);

    connect(Action(GridAction::Undo), &QAction::triggered, this, [this] { grid_.RunHandler([this] { grid_.Undo(); }); });
    connect(Action(GridAction::Redo), &QAction::triggered, this, [this] { grid_.RunHandler([this] { grid_.Redo(); }); });
    connect(Action(GridAction::Copy), &QAction::triggered, this,
            [this] { grid_.RunHandler([this] { grid_.CopySelection(); }); });
    connect(Action(GridAction::Paste), &QAction::triggered, this,
            [this] { grid_.RunHandler([this] { grid_.PasteFromClipboard(); }); });
    connect(Action(GridAction::SelectAll), &QAction::triggered, this,
            [this] { grid_.RunHandler([this] { grid_.SelectAllCells(); }); });
    connect(Action(GridAction::Clear), &QAction::triggered, this,
            [this] { grid_.RunHandler([this] { grid_.ClearSelectedCells(); }); });
    connect(this, &QMenu::aboutToShow, this, &GridMenu::UpdateStates);
}

QAction* GridMenu::AddAction(GridAction action, const QString& text, const QList<QKeySequence>& keys,
                             bool keyedInView) {
    auto* entry = new QAction(text, this);
    entry->setShortcuts(keys);
    entry->setShortcutContext(Qt::WidgetShortcut);
    entry->setShortcutVisibleInContextMenu(true);
    addAction(entry);
    if (keyedInView) grid_.addAction(entry);
    actions_[static_cast<std::size_t>(action)] = entry;
    return entry;
}

void GridMenu::AddActions(const QList<QAction*>& actions) {
    addSeparator();
    addActions(actions);
}

void GridMenu::UpdateKeyedStates() {
    Action(GridAction::Undo)->setEnabled(grid_.History().canUndo());
    Action(GridAction::Redo)->setEnabled(grid_.History().canRedo());
    Action(GridAction::SelectAll)->setEnabled(grid_.HasCells());
    Action(GridAction::Clear)->setEnabled(grid_.SelectionHoldsText());
}

void GridMenu::UpdateStates() {
    UpdateKeyedStates();
    const bool onACell = grid_.currentIndex().isValid();
    Action(GridAction::Copy)->setEnabled(onACell);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    Action(GridAction::Paste)->setEnabled(onACell && clipboard != nullptr && clipboard->hasText() &&
                                          !clipboard->text().isEmpty());
}

}  // namespace kvento
