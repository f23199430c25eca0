// SPDX-License-Identifier: GPL-3.0-or-later
// Editing in the grids: what a typed character, F2 and Enter do, each change stored at
// once, the fixed lines as headers, the fixed lines lost by a set-up with n <= 0, and
// what a view is given of a very long text.

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "CellGridModel.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::PressKey;
using kvento::test::TypeText;

namespace {

// A window set up for two unknowns with the focus on cell (1, 1) of the source grid.
struct SourceGridFixture : MainWindowFixture {
    // The base part is built before this member, so form1 already exists when the initialiser
    // reads it. The fixture does not own the grid.
    kvento::StringGrid* grid = form1->StringGrid3;

    // False means the window was not shown, so callers wrap this in QVERIFY. The set-up comes
    // before the focus and the current cell, so that both apply to the grid as laid out for two
    // unknowns. IndexOfCell takes grid coordinates, in which the fixed column and row count as 0.
    bool Start() {
        if (!Show()) return false;
        SetUp("2");
        grid->setFocus();
        grid->setCurrentIndex(grid->Model().IndexOfCell(1, 1));
        return true;
    }
    // Reads the stored grid rather than the view or the editor, so a comparison with it shows what
    // has really been written.
    QString CellText(int column, int row) const { return Cell(form1->Grids().source, column, row); }
};

}  // namespace

class GridEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void keysOnTheCurrentCell_data();
    void keysOnTheCurrentCell();
    void everyChangeIsStoredAtOnce();
    void enterOpensAndClosesTheEditor();
    void cellWrittenWhileEditedShowsInTheEditor();
    void tabLeavesTheGridFromAnOpenEditor_data();
    void tabLeavesTheGridFromAnOpenEditor();
    void mouseMovesTheCurrentCellAndSelectsARange();
    void fixedLinesAreHeadersNotCells();
    void lineSizes();
    void fixedLinesLostBySetUpBecomeCells_data();
    void fixedLinesLostBySetUpBecomeCells();
    void longTextIsDrawnFromItsBeginningAndEditedWhole_data();
    void longTextIsDrawnFromItsBeginningAndEditedWhole();
};

void GridEditingTest::keysOnTheCurrentCell_data() {
    QTest::addColumn<QString>("before");
    // 0 stands for no opening key: the typed character itself has to open the editor.
    QTest::addColumn<int>("openingKey");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("a typed character replaces the text") << "12" << 0 << "5" << "5";
    QTest::newRow("a typed Cyrillic letter too") << "12" << 0 << "ж" << "ж";
    QTest::newRow("F2 puts the caret at the end") << "12" << int(Qt::Key_F2) << "3" << "123";
    QTest::newRow("Enter selects the whole text") << "12" << int(Qt::Key_Return) << "7" << "7";
}

void GridEditingTest::keysOnTheCurrentCell() {
    QFETCH(QString, before);
    QFETCH(int, openingKey);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    SourceGridFixture window;
    QVERIFY(window.Start());
    // Written after the set-up, so the cell has a text that the typed character can replace or
    // extend.
    window.form1->Grids().source.SetCell(1, 1, before.toStdString());
    if (openingKey != 0) PressKey(Qt::Key(openingKey));
    TypeText(typed);
    QCOMPARE(window.CellText(1, 1), after);
    // Nothing in the rows closes the editor, so it is still open here, and its text and the stored
    // one must agree without a commit.
    QCOMPARE(window.grid->OpenEditor()->text(), after);
}

// No Enter is pressed and the focus stays put, so a store made when the editor closes could not
// satisfy these comparisons.
void GridEditingTest::everyChangeIsStoredAtOnce() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    TypeText("4");
    QCOMPARE(window.CellText(1, 1), QStringLiteral("4"));
    TypeText("5");
    QCOMPARE(window.CellText(1, 1), QStringLiteral("45"));
    // Moves the caret between 4 and 5, so the minus gives 4-5. The two Backspaces then take the
    // minus and the 4, which leaves 5.
    PressKey(Qt::Key_Left);
    TypeText("-");
    QCOMPARE(window.CellText(1, 1), QStringLiteral("4-5"));
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Backspace);
    QCOMPARE(window.CellText(1, 1), QStringLiteral("5"));
}

void GridEditingTest::enterOpensAndClosesTheEditor() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    window.form1->Grids().source.SetCell(1, 1, "8");
    PressKey(Qt::Key_Return);
    QVERIFY(window.grid->OpenEditor() != nullptr);
    // The selection is what makes the next typed character replace the old text; F2 selects
    // nothing and leaves the caret at the end.
    QCOMPARE(window.grid->OpenEditor()->selectedText(), QStringLiteral("8"));
    PressKey(Qt::Key_Return);
    QVERIFY(window.grid->OpenEditor() == nullptr);
    QCOMPARE(window.CellText(1, 1), QStringLiteral("8"));
    // Enter kept by the grid never reaches the window's default button.
    QVERIFY(!window.form1->StringGrid1->isVisible());
}

void GridEditingTest::cellWrittenWhileEditedShowsInTheEditor() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    TypeText("1");
    window.form1->Grids().source.SetCell(1, 1, "99");
    // A write to a neighbouring cell must not reach the editor, which belongs to cell (1, 1).
    window.form1->Grids().source.SetCell(2, 1, "elsewhere");
    // Grid writes are announced through the event loop, so the editor catches up a little later;
    // an immediate comparison could come too early.
    QTRY_COMPARE(window.grid->OpenEditor()->text(), QStringLiteral("99"));
}

void GridEditingTest::tabLeavesTheGridFromAnOpenEditor_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("next");
    // The names are those of the neighbours of StringGrid3 in the tab order after a set-up:
    // Button1 follows it and BitBtn4 precedes it.
    QTest::newRow("Tab") << true << "Button1";
    QTest::newRow("Shift+Tab") << false << "BitBtn4";
}

// Tab never moves between cells: it closes the editor and leaves the grid.
void GridEditingTest::tabLeavesTheGridFromAnOpenEditor() {
    QFETCH(bool, forward);
    QFETCH(QString, next);
    SourceGridFixture window;
    QVERIFY(window.Start());
    TypeText("6");
    if (forward) {
        PressKey(Qt::Key_Tab);
    } else {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QVERIFY(window.grid->OpenEditor() == nullptr);
    QCOMPARE(window.CellText(1, 1), QStringLiteral("6"));
    // Still empty: the focus did not pass through the next cell, nor did the typed text land
    // there.
    QCOMPARE(window.CellText(2, 1), QString());
}

void GridEditingTest::mouseMovesTheCurrentCellAndSelectsARange() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    kvento::StringGrid& grid = *window.grid;
    const QModelIndex from = grid.Model().IndexOfCell(1, 1);
    const QModelIndex to = grid.Model().IndexOfCell(2, 2);
    // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the grid
    // widget around it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(from).center());
    // Shift extends the selection from (1, 1) to (2, 2), two columns by two rows, hence the four
    // indexes below.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, grid.visualRect(to).center());
    QCOMPARE(grid.currentIndex(), to);
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 4);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(to).center());
    QVERIFY(grid.OpenEditor() != nullptr);
}

void GridEditingTest::fixedLinesAreHeadersNotCells() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    kvento::StringGrid& grid = *window.grid;
    // Two unknowns give the source grid four columns; the fixed one is a header and not part of
    // the model, which leaves three.
    QCOMPARE(grid.Model().columnCount(), 3);
    QCOMPARE(grid.Model().index(0, 0).data().toString(), window.CellText(1, 1));
    // A click on a header neither selects nor moves the current cell.
    const QModelIndex current = grid.Model().IndexOfCell(2, 2);
    // The current cell is put away from the header clicked below, so that a move or a new
    // selection would be noticed.
    grid.setCurrentIndex(current);
    QHeaderView& header = *grid.horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(0) + 5, 5));
    QCOMPARE(grid.currentIndex(), current);
    QCOMPARE(grid.selectionModel()->selectedIndexes(), QModelIndexList{current});
    // The header shows what the grid holds there, and follows it.
    QCoreApplication::processEvents();  // what the set-up wrote is announced
    // The spy starts after pending announcements are delivered, otherwise those of the set-up
    // would be counted with the one expected below.
    QSignalSpy headerChanges(grid.model(), &QAbstractItemModel::headerDataChanged);
    // Grid column 1 is header section 0, because the fixed column has no section in the horizontal
    // header.
    window.form1->Grids().source.SetCell(1, 0, "Y1");
    QTRY_VERIFY(!headerChanges.isEmpty());
    QCOMPARE(headerChanges.size(), 1);
    QCOMPARE(headerChanges.front().at(0).value<Qt::Orientation>(), Qt::Horizontal);
    QCOMPARE(headerChanges.front().at(1).toInt(), 0);
    QCOMPARE(header.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Y1"));
}

void GridEditingTest::lineSizes() {
    SourceGridFixture window;
    QVERIFY(window.Start());
    window.SetUp("4");
    kvento::StringGrid& source = *window.form1->StringGrid3;
    QCOMPARE(source.horizontalHeader()->height(), 15);
    QCOMPARE(source.verticalHeader()->width(), 40);
    QCOMPARE(source.columnWidth(0), 40);
    // Model columns start after the fixed one: four unknowns make six grid columns, so 4 is the
    // last model column, grid column 5.
    QCOMPARE(source.columnWidth(4), 40);
    QCOMPARE(source.rowHeight(0), 14);  // row 1 of the source grid
    QCOMPARE(source.rowHeight(1), 15);
    QCOMPARE(source.rowHeight(3), 15);
    QCOMPARE(window.form1->StringGrid1->rowHeight(0), 15);
}

void GridEditingTest::fixedLinesLostBySetUpBecomeCells_data() {
    QTest::addColumn<QString>("unknowns");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("rowHeaderShown");
    // The column to type in is the first one that is a cell: 1 while column 0 is still fixed, 0
    // once it is not.
    QTest::newRow("n = 0 leaves the fixed column, takes row 0") << "0" << 1 << true;
    QTest::newRow("n = -1 takes both") << "-1" << 0 << false;
}

void GridEditingTest::fixedLinesLostBySetUpBecomeCells() {
    QFETCH(QString, unknowns);
    QFETCH(int, column);
    QFETCH(bool, rowHeaderShown);
    // The plain fixture is used because SourceGridFixture would first set up two unknowns; here
    // the first set-up must be the one under test.
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp(unknowns);
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    QVERIFY(!grid.horizontalHeader()->isVisible());
    QCOMPARE(grid.verticalHeader()->isVisible(), rowHeaderShown);
    // Row 0 is now the first row of cells, open to editing; so it stays after growing again.
    window.SetUp("3");
    // With row 0 fixed, model row 0 would be grid row 1. Getting 0 shows that the row did not
    // become a header again.
    QCOMPARE(grid.Model().GridRow(0), 0);
    grid.setFocus();
    grid.setCurrentIndex(grid.Model().IndexOfCell(column, 0));
    TypeText("z");
    QCOMPARE(window.Cell(window.form1->Grids().source, column, 0), QStringLiteral("z"));
}

QTEST_MAIN(GridEditingTest)
#include "GridEditingTest.moc"

void GridEditingTest::longTextIsDrawnFromItsBeginningAndEditedWhole_data() {
    // The last data row needs this limit to be even. With a limit of 10, "a" and four pairs make 9
    // units and a fifth pair would end at 11, so 9 are drawn, one less than the limit.
    constexpr qsizetype most = kvento::CellGridModel::kMostDrawnCharacters;
    // UTF-8 bytes, as the grid stores them. In the row with the cut character, the two-byte
    // letters end at byte 4 * most - 2, so the four-byte character after them lies across byte 4 *
    // most.
    QTest::addColumn<QByteArray>("text");
    // Counted in UTF-16 units, as QString::size does, not in bytes or whole characters.
    QTest::addColumn<int>("drawnLength");
    QTest::newRow("as long as is drawn") << QByteArray(most, 'x') << int(most);
    QTest::newRow("one character more") << QByteArray(most + 1, 'x') << int(most);
    // Two letters of two bytes each, repeated 262144 times: 1048576 bytes.
    QTest::newRow("a megabyte of Cyrillic") << QByteArray("дв").repeated(1 << 18) << int(most);
    // Beyond the last byte read for the drawn text: one character of four bytes there.
    QTest::newRow("Cyrillic and a cut character")
        << QByteArray("ж").repeated(2 * most - 1) + QByteArray("𝄞") << int(most);
    // U+1D11E takes two UTF-16 units; the pair across the limit is left out whole.
    QTest::newRow("a pair of units across the limit") << "a" + QByteArray("𝄞").repeated(most) << int(most - 1);
}

void GridEditingTest::longTextIsDrawnFromItsBeginningAndEditedWhole() {
    QFETCH(QByteArray, text);
    QFETCH(int, drawnLength);
    SourceGridFixture window;
    QVERIFY(window.Start());
    window.form1->Grids().source.SetCell(1, 1, text.toStdString());
    const QModelIndex cell = window.grid->Model().IndexOfCell(1, 1);
    const QString whole = QString::fromUtf8(text);
    const QString drawn = cell.data(Qt::DisplayRole).toString();
    QCOMPARE(drawn.size(), drawnLength);
    QVERIFY(whole.startsWith(drawn));
    // Decoding a UTF-8 sequence cut in the middle would leave a replacement character in the drawn
    // text.
    QVERIFY(!drawn.contains(QChar::ReplacementCharacter));
    // The edit role must not be shortened: the editor writes its text back, and whatever it lacked
    // would be lost from the cell.
    QCOMPARE(cell.data(Qt::EditRole).toString(), whole);

    // F2 opens the editor on the whole text, caret at the end.
    PressKey(Qt::Key_F2);
    QLineEdit* editor = window.grid->OpenEditor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->text(), whole);
    // A keystroke writes the editor's text back: all of it.
    TypeText(QStringLiteral("z"));
    // The z at the very end confirms both the caret position and that nothing beyond the drawn
    // part was dropped.
    QCOMPARE(window.CellText(1, 1), whole + QLatin1Char('z'));
}
