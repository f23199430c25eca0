// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of each grid: its entries, keys and names, which of them are enabled
// where they stand, and what each does.

#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "GridDriver.h"
#include "MainWindowFixture.h"

using kvento::GridAction;
using kvento::StringGrid;
using kvento::test::Cells;
using kvento::test::CellText;
using kvento::test::Choose;
using kvento::test::MainWindowFixture;
using kvento::test::OpenMenu;
using kvento::test::PressKey;
using kvento::test::Select;
using kvento::test::SelectedCells;
using kvento::test::TypeText;

namespace {

// Two unknowns set up and solved, so that all three grids show and hold texts, with no
// history in any of them: the working grid holds 2 1 5 / 0 -5 -15, the results 1 3.
struct SolvedFixture : MainWindowFixture {
    bool Start() {
        if (!Show()) return false;
        SetUp("2");
        kvento::CellGrid& source = form1->Grids().source;
        const char* rows[2][3] = {{"2", "1", "5"}, {"1", "3", "10"}};
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column) source.SetCell(column, row, rows[row - 1][column - 1]);
        QTest::mouseClick(form1->BitBtn2, Qt::LeftButton);
        return boxes.errors.isEmpty() && form1->StringGrid1->isVisible();
    }
    StringGrid* Grid(const QString& name) const { return form1->findChild<StringGrid*>(name); }
};

// Which entries are enabled, in the order of the menu.
QList<bool> EnabledEntries(StringGrid& grid) {
    kvento::GridMenu& menu = OpenMenu(grid);
    QList<bool> enabled;
    for (const GridAction action : {GridAction::Undo, GridAction::Redo, GridAction::Copy, GridAction::Paste,
                                    GridAction::SelectAll, GridAction::Clear})
        enabled.append(grid.Action(action)->isEnabled());
    menu.hide();
    return enabled;
}

// The keys show in the menu even where the platform would hide them in context menus.
struct PlatformHidesKeysInContextMenus {
    PlatformHidesKeysInContextMenus() { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true); }
    ~PlatformHidesKeysInContextMenus() {
        QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    }
};

}  // namespace

class GridMenuTest : public QObject {
    Q_OBJECT

private slots:
    void entriesKeysAndNames_data();
    void entriesKeysAndNames();
    void entriesDoWhatTheySay_data();
    void entriesDoWhatTheySay();
    void menuClosesAnOpenEditorFirst();
    void menuKeyOpensTheMenuUnderTheCurrentCell_data();
    void menuKeyOpensTheMenuUnderTheCurrentCell();
    void windowEntriesFollowASeparator();
};

void GridMenuTest::entriesKeysAndNames_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("windowEntries");
    QTest::newRow("source") << "StringGrid3" << "Исходная матрица"
                            << QStringList{"-", "О&ткрыть систему…\tCtrl+O", "&Сохранить систему…\tCtrl+S"};
    QTest::newRow("working") << "StringGrid1" << "Треугольная матрица"
                             << QStringList{"-", "&Сохранить систему…\t", "-", "Показать &шаги…\tF3"};
    QTest::newRow("results") << "StringGrid2" << "Значения" << QStringList{"-", "&Сохранить значения…\t"};
}

void GridMenuTest::entriesKeysAndNames() {
    QFETCH(QString, grid);
    QFETCH(QString, name);
    QFETCH(QStringList, windowEntries);
    SolvedFixture window;
    QVERIFY(window.Start());
    StringGrid& view = *window.Grid(grid);
    view.setFocus();
    kvento::GridMenu& menu = OpenMenu(view);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.accessibleName(), name);

    // Each entry as the menu shows it: its text, a tab, its first key; "-" a separator.
    QStringList shown;
    const PlatformHidesKeysInContextMenus hidden;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            shown.append(QStringLiteral("-"));
            continue;
        }
        QVERIFY(entry->isShortcutVisibleInContextMenu() || entry->shortcut().isEmpty());
        // The grid's own keys act in the grid alone; the window's keys in the whole window.
        const bool windowEntry = entry->text().endsWith(QStringLiteral("систему…")) ||
                                 entry->text().endsWith(QStringLiteral("значения…")) ||
                                 entry->text() == QStringLiteral("Показать &шаги…");
        QCOMPARE(entry->shortcutContext(), windowEntry ? Qt::WindowShortcut : Qt::WidgetShortcut);
        shown.append(entry->text() + QLatin1Char('\t') + entry->shortcut().toString());
    }
    QCOMPARE(shown, QStringList({"&Отменить\tCtrl+Z", "&Повторить\tCtrl+Shift+Z", "-", "&Копировать\tCtrl+C",
                                 "Вст&авить\tCtrl+V", "-", "&Выделить всё\tCtrl+A", "О&чистить\tDel"}) +
                        windowEntries);
    // Each entry has a letter of its own, which chooses it while the menu is open.
    QStringList letters;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) continue;
        const QString text = entry->text();
        QCOMPARE(text.count(QLatin1Char('&')), 1);
        const QString letter = text.mid(text.indexOf(QLatin1Char('&')) + 1, 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(text));
        letters.append(letter);
    }
    // The keys exactly, not the platform's lists: no Alt+Backspace, no Ctrl+D.
    const auto keys = [&](GridAction action) { return view.Action(action)->shortcuts(); };
    QCOMPARE(keys(GridAction::Undo), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QCOMPARE(keys(GridAction::Redo),
             QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    QCOMPARE(keys(GridAction::SelectAll), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_A)});
    QCOMPARE(keys(GridAction::Clear), QList<QKeySequence>{QKeySequence(Qt::Key_Delete)});
    // The view has the keys of these four; copy and paste keep their own handling.
    for (const GridAction action : {GridAction::Undo, GridAction::Redo, GridAction::SelectAll, GridAction::Clear})
        QVERIFY(view.actions().contains(view.Action(action)));
    QVERIFY(!view.actions().contains(view.Action(GridAction::Copy)));
    QVERIFY(!view.actions().contains(view.Action(GridAction::Paste)));
    menu.hide();
}

void GridMenuTest::entriesDoWhatTheySay_data() { entriesKeysAndNames_data(); }

// Entry after entry on each grid, each state as the menu opens:
// undo, redo, copy, paste, select all, clear.
void GridMenuTest::entriesDoWhatTheySay() {
    QFETCH(QString, grid);
    SolvedFixture window;
    QVERIFY(window.Start());
    StringGrid& view = *window.Grid(grid);
    view.setFocus();
    QGuiApplication::clipboard()->clear();
    view.Grid().SetCell(1, 1, "");
    QCoreApplication::processEvents();
    view.setCurrentIndex(view.Model().IndexOfCell(1, 1));
    const QString second = CellText(view, 2, 1);
    QVERIFY(!second.isEmpty());
    QCOMPARE(EnabledEntries(view), QList<bool>({false, false, true, false, true, false}));

    TypeText("7");
    PressKey(Qt::Key_Return);
    QCOMPARE(EnabledEntries(view), QList<bool>({true, false, true, false, true, true}));
    QVERIFY(Choose(view, GridAction::Undo));
    QCOMPARE(CellText(view, 1, 1), QString());
    QCOMPARE(EnabledEntries(view), QList<bool>({false, true, true, false, true, false}));
    QVERIFY(Choose(view, GridAction::Redo));
    QCOMPARE(CellText(view, 1, 1), QStringLiteral("7"));

    Select(view, Cells(1, 1, 2, 1));
    QVERIFY(Choose(view, GridAction::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7\t") + second + QLatin1Char('\n'));
    view.setCurrentIndex(view.Model().IndexOfCell(2, 1));
    QCOMPARE(EnabledEntries(view), QList<bool>({true, false, true, true, true, true}));
    QVERIFY(Choose(view, GridAction::Paste));
    QCOMPARE(CellText(view, 2, 1), QStringLiteral("7"));
    QCOMPARE(view.History().Count(), std::size_t(2));

    const QModelIndex current = view.currentIndex();
    QVERIFY(Choose(view, GridAction::SelectAll));
    const QRect all = Cells(1, 1, view.Grid().ColCount() - 1, view.Grid().RowCount() - 1);
    QCOMPARE(SelectedCells(view), all);
    QCOMPARE(view.currentIndex(), current);
    QVERIFY(Choose(view, GridAction::Clear));
    for (int row = 1; row <= all.bottom(); ++row)
        for (int column = 1; column <= all.right(); ++column) QCOMPARE(CellText(view, column, row), QString());
    // The fixed lines are not cells of the selection.
    QCOMPARE(CellText(view, 1, 0), QStringLiteral("X1"));
    QCOMPARE(CellText(view, 0, 1), grid == "StringGrid2" ? QStringLiteral("Значения") : QStringLiteral("1"));
    QCOMPARE(EnabledEntries(view), QList<bool>({true, false, true, true, true, false}));
    QCOMPARE(view.History().Count(), std::size_t(3));
    QVERIFY(window.boxes.errors.isEmpty());
}

// The menu acts on the cells, so an edit in progress is ended first and can be undone.
void GridMenuTest::menuClosesAnOpenEditorFirst() {
    SolvedFixture window;
    QVERIFY(window.Start());
    StringGrid& view = *window.form1->StringGrid3;
    view.setFocus();
    view.setCurrentIndex(view.Model().IndexOfCell(1, 1));
    TypeText("9");
    QVERIFY(view.OpenEditor() != nullptr);
    QVERIFY(Choose(view, GridAction::Undo));
    QVERIFY(view.OpenEditor() == nullptr);
    QCOMPARE(CellText(view, 1, 1), QStringLiteral("2"));
}

void GridMenuTest::menuKeyOpensTheMenuUnderTheCurrentCell_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("shiftF10");
    for (const char* grid : {"StringGrid3", "StringGrid1", "StringGrid2"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, the Menu key").arg(grid))) << grid << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, Shift+F10").arg(grid))) << grid << true;
    }
}

// The Menu key reaches the view as Qt's keyboard context menu event; Shift+F10 as a key.
void GridMenuTest::menuKeyOpensTheMenuUnderTheCurrentCell() {
    QFETCH(QString, grid);
    QFETCH(bool, shiftF10);
    SolvedFixture window;
    QVERIFY(window.Start());
    StringGrid& view = *window.Grid(grid);
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    view.setCurrentIndex(view.Model().IndexOfCell(2, 1));
    if (shiftF10) {
        kvento::test::PressKey(Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), view.mapToGlobal(QPoint(0, 0)));
        QCoreApplication::sendEvent(&view, &key);
    }
    QMenu& menu = view.ContextMenu();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Under the current cell; moved left only as far as the screen's edge asks.
    const QPoint cell = view.viewport()->mapToGlobal(view.visualRect(view.currentIndex()).bottomLeft());
    QCOMPARE(menu.pos().y(), cell.y());
    const int right = menu.screen()->availableGeometry().right();
    QCOMPARE(menu.pos().x(), std::min(cell.x(), right - menu.width() + 1));
    menu.hide();
}

// Where the window adds entries of its own (the source grid's file actions).
void GridMenuTest::windowEntriesFollowASeparator() {
    SolvedFixture window;
    QVERIFY(window.Start());
    StringGrid& view = *window.form1->StringGrid3;
    auto* own = new QAction(QStringLiteral("own"), &view);
    int triggered = 0;
    connect(own, &QAction::triggered, [&] { ++triggered; });
    view.ContextMenu().AddActions({own});
    const QList<QAction*> entries = view.ContextMenu().actions();
    QVERIFY(entries.size() >= 2);
    QVERIFY(entries[entries.size() - 2]->isSeparator());
    QCOMPARE(entries.back(), own);
    kvento::GridMenu& menu = OpenMenu(view);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(own).center());
    QCOMPARE(triggered, 1);
}

QTEST_MAIN(GridMenuTest)
#include "GridMenuTest.moc"
