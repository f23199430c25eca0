// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and Ctrl+V on the grids: a block of cells as tab-separated lines.

#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "CellGridModel.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::PressKey;
using kvento::test::TypeText;

namespace {

// One cell a paste should leave behind. The column comes before the row, as in SetCell and
// IndexOfCell, so {2, 1, "1"} is the second column of the first row.
struct Cell {
    int column;
    int row;
    QString text;
};

// Selects cells (1, 1) to (2, 2) of a grid with the focus and presses Ctrl+C.
void CopyBlockOfFirstFourCells(kvento::StringGrid& grid) {
    // The key press names no widget, so the grid must hold the focus to receive it.
    grid.setFocus();
    grid.selectionModel()->select(QItemSelection(grid.Model().IndexOfCell(1, 1), grid.Model().IndexOfCell(2, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    PressKey(Qt::Key_C, Qt::ControlModifier);
}

}  // namespace

// Lets the test table carry the list in a QVariant. The macro has to stand outside the namespace
// and before the first use of the type.
Q_DECLARE_METATYPE(QList<Cell>)

class CopyPasteTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheSelectedBlock();
    void pastesFromTheCurrentCell_data();
    void pastesFromTheCurrentCell();
    void pasteInAnOpenEditorStaysInItsCell();
    void blockMovesOutAndInAgain();
    void copyOfMoreThanTenMillionCellsIsRefused_data();
    void copyOfMoreThanTenMillionCellsIsRefused();
};

void CopyPasteTest::copiesTheSelectedBlock() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    kvento::CellGrid& source = window.form1->Grids().source;
    source.SetCell(1, 1, "2");
    source.SetCell(2, 1, "1");
    source.SetCell(1, 2, "1,5");
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    CopyBlockOfFirstFourCells(grid);
    // Cell (2, 2) was never set, so nothing follows the second tab. The last line ends in a break
    // too, and the decimal comma is copied as typed.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t1\n1,5\t\n"));
}

void CopyPasteTest::pastesFromTheCurrentCell_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The first entry must be the cell the paste starts from, since the test also compares its
    // text with what the model shows there.
    QTest::addColumn<QList<Cell>>("expected");
    QTest::newRow("a block that fits") << "1\t2\n3\t4" << 1 << 1
                                       << QList<Cell>{{1, 1, "1"}, {2, 1, "2"}, {1, 2, "3"}, {2, 2, "4"}};
    // The block starts at column 2, so its second field lands in column 3. The carriage returns
    // must not end up in the texts.
    QTest::newRow("carriage returns and empty lines at the end")
        << "1\t2\r\n3\t4\r\n\r\n\n" << 2 << 1 << QList<Cell>{{2, 1, "1"}, {3, 1, "2"}, {2, 2, "3"}, {3, 2, "4"}};
    // Two unknowns: columns up to 3 and rows up to 2; the texts beyond are left out.
    QTest::newRow("clipped at the grid's size")
        << "1\t2\t3\n4\t5\t6\n7" << 2 << 1
        << QList<Cell>{{2, 1, "1"}, {3, 1, "2"}, {4, 1, ""}, {2, 2, "4"}, {3, 2, "5"}, {4, 2, ""}, {2, 3, ""}};
    QTest::newRow("an empty field empties its cell") << "\t9" << 1 << 2 << QList<Cell>{{1, 2, ""}, {2, 2, "9"}};
}

void CopyPasteTest::pastesFromTheCurrentCell() {
    QFETCH(QString, clipboard);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QList<Cell>, expected);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    // Gives the row with the empty field something to erase: its leading tab must turn this text
    // into an empty one.
    window.form1->Grids().source.SetCell(1, 2, "old");
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    grid.setFocus();
    grid.setCurrentIndex(grid.Model().IndexOfCell(column, row));
    QGuiApplication::clipboard()->setText(clipboard);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    for (const Cell& cell : expected) {
        QCOMPARE(window.Cell(window.form1->Grids().source, cell.column, cell.row), cell.text);
    }
    // The headers stay as the set-up wrote them.
    QCOMPARE(window.Cell(window.form1->Grids().source, 3, 0), QStringLiteral("Сумма"));
    // The checks above read the stored grid; this one reads through the model, which the view
    // draws from.
    QCOMPARE(grid.Model().IndexOfCell(column, row).data().toString(), expected.front().text);
}

void CopyPasteTest::pasteInAnOpenEditorStaysInItsCell() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    grid.setFocus();
    grid.setCurrentIndex(grid.Model().IndexOfCell(1, 1));
    PressKey(Qt::Key_F2);
    QGuiApplication::clipboard()->setText(QStringLiteral("5\t6"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(grid.OpenEditor() != nullptr);
    // A paste taken by the grid would have put the 6 here.
    QCOMPARE(window.Cell(window.form1->Grids().source, 2, 1), QString());
    // Only the first character is compared, so the test does not depend on what the editor makes
    // of the tab.
    QVERIFY(window.Cell(window.form1->Grids().source, 1, 1).startsWith(QLatin1Char('5')));
}

void CopyPasteTest::blockMovesOutAndInAgain() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    // Three unknowns leave room for row 3; with two, the lower half of the pasted block would be
    // clipped.
    window.SetUp("3");
    kvento::CellGrid& source = window.form1->Grids().source;
    source.SetCell(1, 1, "a");
    // The space must survive the round trip, as only tabs separate fields.
    source.SetCell(2, 1, "b b");
    source.SetCell(1, 2, "");
    source.SetCell(2, 2, "-4");
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    CopyBlockOfFirstFourCells(grid);
    // The target overlaps the copied block at (2, 2): "a" replaces "-4" there, and "-4" must still
    // arrive at (3, 3) from the clipboard.
    grid.setCurrentIndex(grid.Model().IndexOfCell(2, 2));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    const QStringList block = {window.Cell(source, 2, 2), window.Cell(source, 3, 2), window.Cell(source, 2, 3),
                               window.Cell(source, 3, 3)};
    QCOMPARE(block, QStringList({"a", "b b", "", "-4"}));
}

void CopyPasteTest::copyOfMoreThanTenMillionCellsIsRefused_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("copied");
    // 4000 × 2500 is exactly the limit, which is still allowed.
    QTest::newRow("4000 by 2500: ten million") << 4000 << true;
    // One more column makes 4001 × 2500 = 10002500 cells, the count the error message must give.
    QTest::newRow("4001 by 2500") << 4001 << false;
}

// The refusal comes before any text is formed, so the window never hangs on it.
void CopyPasteTest::copyOfMoreThanTenMillionCellsIsRefused() {
    QFETCH(int, columns);
    QFETCH(bool, copied);
    MainWindowFixture window;
    QVERIFY(window.Show());
    // 4000 unknowns give 4001 columns with the sums, just enough for the wider selection.
    window.SetUp("4000");
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    grid.setFocus();
    grid.selectionModel()->select(
        QItemSelection(grid.Model().IndexOfCell(1, 1), grid.Model().IndexOfCell(columns, 2500)),
        QItemSelectionModel::ClearAndSelect);
    // A known text shows afterwards whether the copy replaced the clipboard or left it alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    PressKey(Qt::Key_C, Qt::ControlModifier);
    if (copied) {
        QVERIFY(window.boxes.errors.isEmpty());
        // 3999 tabs and a line break a row.
        QCOMPARE(QGuiApplication::clipboard()->text().size(), 10000000);
    } else {
        QCOMPARE(window.boxes.errors,
                 QStringList{"Cannot copy 10002500 cells: at most 10000000 can be copied at once."});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
}

QTEST_MAIN(CopyPasteTest)
#include "CopyPasteTest.moc"
