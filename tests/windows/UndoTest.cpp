// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of each grid as its keys and menu drive it: an edit, a paste, a clear
// and Delete undone and redone cell by cell; what a set-up and a solve do to the
// histories; the keys acting only in the grid with the focus and never in an open editor;
// the budget a grid's records keep within, and an undo or a redo that runs out of memory.
// The history's own rules are tested without a window (EditHistoryTest).

#include <sys/resource.h>
#include <unistd.h>

#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "GridDriver.h"
#include "CellGridModel.h"
#include "LimitScope.h"
#include "MainWindowFixture.h"

using kvento::GridAction;
using kvento::StringGrid;
using kvento::test::Cells;
using kvento::test::CellText;
using kvento::test::Choose;
using kvento::test::LimitScope;
using kvento::test::MainWindowFixture;
using kvento::test::PressKey;
using kvento::test::Select;
using kvento::test::SelectedCells;
using kvento::test::TypeText;

namespace {

// The source grid of two unknowns holding
//     a  b  c
//        e  f
// with the focus on it and no history.
struct SourceFixture : MainWindowFixture {
    StringGrid* grid = form1->StringGrid3;

    bool Start() {
        if (!Show()) return false;
        SetUp("2");
        kvento::CellGrid& source = form1->Grids().source;
        const char* texts[2][3] = {{"a", "b", "c"}, {"", "e", "f"}};
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column) source.SetCell(column, row, texts[row - 1][column - 1]);
        QCoreApplication::processEvents();
        grid->setFocus();
        grid->setCurrentIndex(grid->Model().IndexOfCell(1, 1));
        return !grid->History().CanUndo();
    }

    QStringList Block() const {
        QStringList texts;
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column) texts.append(CellText(*grid, column, row));
        return texts;
    }
};

// Alt+В, as a Russian keyboard sends it.
void PressAltVe() {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(0x0412), QStringLiteral("в"),
                        Qt::AltModifier);
}

enum class Change { Edit, Paste, Clear, Delete };
enum class Step { Undo, RedoByCtrlY, RedoByCtrlShiftZ };

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Step)

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void changeUndoneAndRedone_data();
    void changeUndoneAndRedone();
    void undoAndRedoFromTheMenu();
    void undoScrollsToTheCellsItWrote();
    void editEndsWhenItsEditorIsDestroyedByAChangeOfSize();
    void setUpWithAnEditorOpen_data();
    void setUpWithAnEditorOpen();
    void solveClearsTheHistoryOfEachGridItChanged_data();
    void solveClearsTheHistoryOfEachGridItChanged();
    void keysActOnlyInTheGridWithTheFocus();
    void keysInAnOpenEditorAreTheEditors();
    void historyAsksNothingAndLeavesTheCaption();
    void recordBeyondAQuarterOfTheMemoryClearsTheHistory_data();
    void recordBeyondAQuarterOfTheMemoryClearsTheHistory();
    void stepThatRunsOutOfMemoryClearsTheHistory_data();
    void stepThatRunsOutOfMemoryClearsTheHistory();
};

void UndoTest::changeUndoneAndRedone_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("changed");  // the block after the change
    QTest::addColumn<QRect>("cells");          // the cells it wrote, selected by the step
    QTest::addColumn<int>("writes");           // the cells it wrote, each once
    const QStringList before{"a", "b", "c", "", "e", "f"};
    const struct {
        const char* name;
        Change change;
        QStringList changed;
        QRect cells;
        int writes;
    } changes[] = {
        // F2, two keystrokes, Enter: one edit.
        {"an edit", Change::Edit, {"a", "bxy", "c", "", "e", "f"}, Cells(2, 1, 2, 1), 2},
        // "p\t\nq\tr" from (1, 1): the empty field empties b.
        {"a paste", Change::Paste, {"p", "", "c", "q", "r", "f"}, Cells(1, 1, 2, 2), 4},
        {"Очистить over (2, 1) to (3, 2)", Change::Clear, {"a", "", "", "", "", ""}, Cells(2, 1, 3, 2), 4},
        {"Delete over (1, 1) to (2, 2)", Change::Delete, {"", "", "c", "", "", "f"}, Cells(1, 1, 2, 2), 3},
    };
    for (const auto& c : changes) {
        QTest::addRow("%s, undone by Ctrl+Z", c.name) << c.change << Step::Undo << c.changed << c.cells << c.writes;
        const Step redo = c.change == Change::Edit || c.change == Change::Clear ? Step::RedoByCtrlY
                                                                                 : Step::RedoByCtrlShiftZ;
        QTest::addRow("%s, redone by %s", c.name, redo == Step::RedoByCtrlY ? "Ctrl+Y" : "Ctrl+Shift+Z")
            << c.change << redo << c.changed << c.cells << c.writes;
    }
}

void UndoTest::changeUndoneAndRedone() {
    QFETCH(Change, change);
    QFETCH(Step, step);
    QFETCH(QStringList, changed);
    QFETCH(QRect, cells);
    QFETCH(int, writes);
    SourceFixture window;
    QVERIFY(window.Start());
    StringGrid& grid = *window.grid;
    const QStringList before = window.Block();
    QCOMPARE(before, QStringList({"a", "b", "c", "", "e", "f"}));

    const std::uint64_t changesBefore = grid.Model().ChangeCount();
    switch (change) {
        case Change::Edit:
            grid.setCurrentIndex(grid.Model().IndexOfCell(2, 1));
            PressKey(Qt::Key_F2);
            TypeText("xy");
            PressKey(Qt::Key_Return);
            break;
        case Change::Paste:
            QGuiApplication::clipboard()->setText(QStringLiteral("p\t\nq\tr\n"));
            PressKey(Qt::Key_V, Qt::ControlModifier);
            break;
        case Change::Clear:
            Select(grid, cells);
            QVERIFY(Choose(grid, GridAction::Clear));
            break;
        case Change::Delete:
            Select(grid, cells);
            PressKey(Qt::Key_Delete);
            break;
    }
    QCOMPARE(window.Block(), changed);
    // Recording it wrote nothing more: its first redo is no write.
    QCOMPARE(grid.Model().ChangeCount() - changesBefore, std::uint64_t(writes));
    QVERIFY(grid.History().CanUndo());
    QCOMPARE(grid.History().Count(), std::size_t(1));

    // Away from the cells, so that the step has to select them.
    Select(grid, Cells(3, 2, 3, 2));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block(), before);
    if (step == Step::RedoByCtrlY) {
        Select(grid, Cells(3, 2, 3, 2));
        PressKey(Qt::Key_Y, Qt::ControlModifier);
    } else if (step == Step::RedoByCtrlShiftZ) {
        Select(grid, Cells(3, 2, 3, 2));
        PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    const bool undone = step == Step::Undo;
    QCOMPARE(window.Block(), undone ? before : changed);
    QCOMPARE(SelectedCells(grid), cells);
    QCOMPARE(grid.currentIndex(), grid.Model().IndexOfCell(cells.left(), cells.top()));
    QCOMPARE(grid.History().CanUndo(), !undone);
    QCOMPARE(grid.History().CanRedo(), undone);
    QVERIFY(window.boxes.errors.isEmpty());
}

void UndoTest::undoAndRedoFromTheMenu() {
    SourceFixture window;
    QVERIFY(window.Start());
    StringGrid& grid = *window.grid;
    TypeText("1");
    PressKey(Qt::Key_Return);
    grid.setCurrentIndex(grid.Model().IndexOfCell(2, 2));
    TypeText("2");
    PressKey(Qt::Key_Return);
    QCOMPARE(window.Block(), QStringList({"1", "b", "c", "", "2", "f"}));
    QVERIFY(Choose(grid, GridAction::Undo));
    QVERIFY(Choose(grid, GridAction::Undo));
    QCOMPARE(window.Block(), QStringList({"a", "b", "c", "", "e", "f"}));
    QVERIFY(Choose(grid, GridAction::Redo));
    QCOMPARE(window.Block(), QStringList({"1", "b", "c", "", "e", "f"}));
    QCOMPARE(SelectedCells(grid), Cells(1, 1, 1, 1));
}

void UndoTest::undoScrollsToTheCellsItWrote() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("100");
    StringGrid& grid = *window.form1->StringGrid3;
    grid.setFocus();
    const QModelIndex far = grid.Model().IndexOfCell(90, 80);
    grid.setCurrentIndex(far);
    TypeText("9");
    PressKey(Qt::Key_Return);
    // Scrolled away with the cell still current, as the mouse wheel does.
    grid.scrollToTop();
    grid.horizontalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY(!grid.viewport()->rect().intersects(grid.visualRect(far)));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CellText(grid, 90, 80), QString());
    QCOMPARE(grid.currentIndex(), far);
    QVERIFY(grid.viewport()->rect().contains(grid.visualRect(far)));
}

// However the editor goes, what it wrote is one edit: here a change of size, from
// outside any handler of the window, releases it.
void UndoTest::editEndsWhenItsEditorIsDestroyedByAChangeOfSize() {
    SourceFixture window;
    QVERIFY(window.Start());
    PressKey(Qt::Key_F2);
    TypeText("7");
    QCOMPARE(window.Block().front(), QStringLiteral("a7"));
    window.form1->Grids().source.SetRowCount(5);
    QCoreApplication::processEvents();
    QVERIFY(window.grid->OpenEditor() == nullptr);
    window.grid->setFocus();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block().front(), QStringLiteral("a"));
}

void UndoTest::setUpWithAnEditorOpen_data() {
    QTest::addColumn<QString>("unknowns");
    QTest::addColumn<QString>("error");
    QTest::newRow("the same size again: every grid changed") << "2" << QString();
    // It fails before writing anything: no grid changed, every history stays.
    QTest::newRow("no number in the size field") << "x" << "'x' is not a valid integer value.";
}

// Alt+В while an editor is open: the editor closes first, ending its edit, and the
// set-up then clears the history of every grid it changed.
void UndoTest::setUpWithAnEditorOpen() {
    QFETCH(QString, unknowns);
    QFETCH(QString, error);
    SourceFixture window;
    QVERIFY(window.Start());
    StringGrid& results = *window.form1->StringGrid2;
    results.setFocus();
    results.setCurrentIndex(results.Model().IndexOfCell(1, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(results.History().CanUndo());

    window.grid->setFocus();
    TypeText("5");
    QVERIFY(window.grid->OpenEditor() != nullptr);
    QVERIFY(!window.grid->History().CanUndo());  // the edit is still open
    window.form1->Edit1->setText(unknowns);
    PressAltVe();
    if (error.isEmpty()) {
        QTRY_VERIFY(!results.History().CanUndo());
        QVERIFY(!window.grid->History().CanUndo());
        QVERIFY(window.boxes.errors.isEmpty());
    } else {
        QTRY_COMPARE(window.boxes.errors, QStringList{error});
        QVERIFY(results.History().CanUndo());
        QCOMPARE(window.grid->History().Count(), std::size_t(1));
    }
    QVERIFY(window.grid->OpenEditor() == nullptr);
    QCOMPARE(window.Block().front(), QStringLiteral("5"));
    window.grid->setFocus();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block().front(), error.isEmpty() ? QStringLiteral("5") : QStringLiteral("a"));
}

void UndoTest::solveClearsTheHistoryOfEachGridItChanged_data() {
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<bool>("resultsWritten");
    QTest::newRow("solved") << "4" << true;
    // The copy into the working grid is made before the text is read; the results
    // grid is never reached.
    QTest::newRow("failing in the elimination") << "abc" << false;
}

// The source grid is only read by a solve: its history stays. The editor open in it is
// closed first, so its edit is part of that history.
void UndoTest::solveClearsTheHistoryOfEachGridItChanged() {
    QFETCH(QString, coefficient);
    QFETCH(bool, resultsWritten);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("1");
    TForm1& form = *window.form1;
    form.Grids().source.SetCell(1, 1, "2");
    form.Grids().source.SetCell(2, 1, "8");
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.Cell(form.Grids().results, 1, 1), QStringLiteral("4"));
    QGuiApplication::clipboard()->setText(QStringLiteral("w"));
    for (StringGrid* grid : {form.StringGrid1, form.StringGrid2}) {
        grid->setFocus();
        grid->setCurrentIndex(grid->Model().IndexOfCell(1, 1));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(grid->History().CanUndo());
    }
    form.StringGrid3->setFocus();
    form.StringGrid3->setCurrentIndex(form.StringGrid3->Model().IndexOfCell(1, 1));
    TypeText(coefficient);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);

    QCOMPARE(window.boxes.errors.isEmpty(), resultsWritten);
    QVERIFY(form.StringGrid3->OpenEditor() == nullptr);
    QCOMPARE(form.StringGrid3->History().Count(), std::size_t(1));
    QVERIFY(!form.StringGrid1->History().CanUndo());
    QCOMPARE(form.StringGrid2->History().CanUndo(), !resultsWritten);
}

void UndoTest::keysActOnlyInTheGridWithTheFocus() {
    SourceFixture window;
    QVERIFY(window.Start());
    TypeText("5");
    PressKey(Qt::Key_Return);
    StringGrid& results = *window.form1->StringGrid2;
    window.form1->Grids().results.SetCell(1, 1, "r");
    QCoreApplication::processEvents();
    results.setFocus();
    results.setCurrentIndex(results.Model().IndexOfCell(1, 1));

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    QCOMPARE(CellText(results, 1, 1), QString());
    QCOMPARE(window.Block(), QStringList({"5", "b", "c", "", "e", "f"}));
    QCOMPARE(SelectedCells(*window.grid), Cells(1, 1, 1, 1));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CellText(results, 1, 1), QStringLiteral("r"));
    QCOMPARE(window.grid->History().Count(), std::size_t(1));

    window.grid->setFocus();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block().front(), QStringLiteral("a"));
    QCOMPARE(CellText(results, 1, 1), QStringLiteral("r"));
}

// In an open editor the keys of the grid are the editor's: its own undo and redo (Ctrl+Y
// too, as in the grid, on every platform), Delete on the text, Ctrl+A over the text. Its
// undo and redo write the cell, as every change does.
void UndoTest::keysInAnOpenEditorAreTheEditors() {
    SourceFixture window;
    QVERIFY(window.Start());
    StringGrid& grid = *window.grid;
    grid.setCurrentIndex(grid.Model().IndexOfCell(2, 1));
    TypeText("q");
    PressKey(Qt::Key_Return);
    grid.setCurrentIndex(grid.Model().IndexOfCell(1, 1));
    PressKey(Qt::Key_F2);
    TypeText("12");
    QLineEdit* editor = grid.OpenEditor();
    QVERIFY(editor != nullptr);

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("a"));
    QCOMPARE(window.Block().mid(0, 2), QStringList({"a", "q"}));
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("a12"));
    QCOMPARE(window.Block().mid(0, 2), QStringList({"a12", "q"}));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("a"));
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->text(), QStringLiteral("a12"));
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_Delete);
    QCOMPARE(editor->text(), QStringLiteral("12"));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor->selectedText(), QStringLiteral("12"));
    QCOMPARE(SelectedCells(grid), Cells(1, 1, 1, 1));
    QCOMPARE(window.Block().mid(0, 2), QStringList({"12", "q"}));
    QCOMPARE(grid.History().Count(), std::size_t(1));
    QVERIFY(grid.OpenEditor() == editor);

    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block().mid(0, 2), QStringList({"a", "q"}));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.Block().mid(0, 2), QStringList({"a", "b"}));
}

// Closing asks nothing, however much the history holds, and the caption stays.
void UndoTest::historyAsksNothingAndLeavesTheCaption() {
    SourceFixture window;
    QVERIFY(window.Start());
    TypeText("5");
    PressKey(Qt::Key_Return);
    QCOMPARE(window.form1->windowTitle(), QStringLiteral("Квенто"));
    QVERIFY(!window.form1->isWindowModified());
    QTest::mouseClick(window.form1->BitBtn4, Qt::LeftButton);
    QVERIFY(!window.form1->isVisible());
    QVERIFY(window.boxes.messages.isEmpty());
    QVERIFY(window.boxes.errors.isEmpty());
}

void UndoTest::recordBeyondAQuarterOfTheMemoryClearsTheHistory_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("megabytes");  // of the text in the record
    QTest::addColumn<bool>("recorded");
    // With 64 MB left, a record may take 16.
    QTest::newRow("a small clear") << Change::Clear << 1 << true;
    QTest::newRow("a clear of 32 MB") << Change::Clear << 32 << false;
    QTest::newRow("a small paste") << Change::Paste << 1 << true;
    QTest::newRow("a paste of 32 MB") << Change::Paste << 32 << false;
}

// The grid's history asks the budget it was given: here one that reports 64 MB, while
// the process may take far more.
void UndoTest::recordBeyondAQuarterOfTheMemoryClearsTheHistory() {
    QFETCH(Change, change);
    QFETCH(int, megabytes);
    QFETCH(bool, recorded);
    kvento::CellGrid cells(4, 3);
    StringGrid grid(cells, nullptr, [] { return std::uint64_t{64} << 20; });
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.setCurrentIndex(grid.Model().IndexOfCell(2, 1));
    TypeText("q");
    PressKey(Qt::Key_Return);
    const std::string text(std::size_t(megabytes) << 20, 'x');
    cells.SetCell(1, 1, change == Change::Clear ? text : "a");
    Select(grid, Cells(1, 1, 1, 1));
    if (change == Change::Clear) {
        PressKey(Qt::Key_Delete);
    } else {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        PressKey(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(cells.GetCell(1, 1).size(), change == Change::Clear ? 0 : text.size());
    QCOMPARE(grid.History().Count(), std::size_t(recorded ? 2 : 0));
    grid.ContextMenu().UpdateKeyedStates();
    QCOMPARE(grid.Action(GridAction::Undo)->isEnabled(), recorded);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    if (recorded) {
        QCOMPARE(cells.GetCell(1, 1).size(), change == Change::Clear ? text.size() : 1);
    } else {
        QCOMPARE(CellText(grid, 2, 1), QStringLiteral("q"));  // the earlier edit went with the history
    }
}

void UndoTest::stepThatRunsOutOfMemoryClearsTheHistory_data() {
    QTest::addColumn<Step>("step");
    QTest::newRow("the undo of a clear, writing 32 MB back") << Step::Undo;
    QTest::newRow("the redo of a paste, writing 32 MB again") << Step::RedoByCtrlY;
}

// The whole way, from the key to the error box, under the memory the process really has.
void UndoTest::stepThatRunsOutOfMemoryClearsTheHistory() {
    QFETCH(Step, step);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's allocator ends the process when an address-space limit stops it");
#endif
    SourceFixture window;
    QVERIFY(window.Start());
    StringGrid& grid = *window.grid;
    const std::string text(std::size_t(32) << 20, 'x');
    if (step == Step::Undo) {
        window.form1->Grids().source.SetCell(1, 1, text);
        PressKey(Qt::Key_Delete);
    } else {
        grid.PasteRows(1, 1, {{text}});
        PressKey(Qt::Key_Z, Qt::ControlModifier);
    }
    // Undone, the paste put back the text it replaced.
    const QString left = step == Step::Undo ? QString() : QStringLiteral("a");
    QCOMPARE(CellText(grid, 1, 1), left);
    QCOMPARE(grid.History().Count(), std::size_t(1));
    {
        // Far less room than the 32 MB the step needs.
        const LimitScope room(RLIMIT_AS, 8 << 20);
        QVERIFY(room.Lowered());
        PressKey(step == Step::Undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    }
    QCOMPARE(window.boxes.errors, QStringList{"Out of memory."});
    QCOMPARE(grid.History().Count(), std::size_t(0));
    QCOMPARE(CellText(grid, 1, 1), left);
    QCOMPARE(window.Block().mid(1), QStringList({"b", "c", "", "e", "f"}));
}

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
