// SPDX-License-Identifier: GPL-3.0-or-later
// The road of one typical use: two unknowns typed, set up, filled and solved, with the
// mouse and with Enter in the size field.

#include <QTest>

#include "CGauge.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

// Drives the main window from an entered size to a solved system and checks both the grids and the
// views drawn from them. Each test builds its own MainWindowFixture, so nothing carries over, and
// must call Show and SetUp before it types rows or solves. Solving fills the working grid with the
// triangular matrix and the results grid with the values. Message boxes are collected in
// window.boxes, where a system without solutions counts as a message and not as an error.
class TypicalRoadTest : public QObject {
    Q_OBJECT

private slots:
    void setUpShowsTheSourceGridWithItsHeaders();
    void solveShowsTheTriangularMatrixAndTheValues_data();
    void solveShowsTheTriangularMatrixAndTheValues();
    void unsolvableSystemShowsItsMessage();
};

void TypicalRoadTest::setUpShowsTheSourceGridWithItsHeaders() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");

    TForm1& form = *window.form1;
    QVERIFY(form.Label3->isVisible());
    QVERIFY(form.StringGrid3->isVisible());
    QVERIFY(form.BitBtn2->isVisible());
    QVERIFY(form.StringGrid2->isVisible());
    // The working grid and its label stay hidden until a solve.
    QVERIFY(!form.StringGrid1->isVisible());
    QVERIFY(!form.Label4->isVisible());

    // The fixed lines are the view's headers: X1, X2, Сумма over the columns, 1 and 2 beside the rows.
    const kvento::CellGridModel& source = form.StringGrid3->Model();
    // Two unknowns and the sum make three columns. Headers are not counted, so model column 0 is
    // X1.
    QCOMPARE(source.columnCount(), 3);
    QCOMPARE(source.rowCount(), 2);
    QCOMPARE(source.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("X1"));
    QCOMPARE(source.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Сумма"));
    QCOMPARE(source.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2"));
    QCOMPARE(form.StringGrid2->Model().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
             QStringLiteral("Значения"));
    QVERIFY(window.boxes.errors.isEmpty());
}

void TypicalRoadTest::solveShowsTheTriangularMatrixAndTheValues_data() {
    QTest::addColumn<bool>("byEnterInEdit1");
    QTest::newRow("the solve button pressed with the mouse") << false;
    QTest::newRow("Enter in the size field") << true;
}

void TypicalRoadTest::solveShowsTheTriangularMatrixAndTheValues() {
    QFETCH(bool, byEnterInEdit1);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.TypeRow(1, {"2", "1", "5"});
    window.TypeRow(2, {"1", "3", "10"});
    TForm1& form = *window.form1;
    // Cell takes the column before the row, both from 1: this is the last number typed in the
    // second row.
    QCOMPARE(window.Cell(form.Grids().source, 3, 2), QStringLiteral("10"));

    if (byEnterInEdit1) {
        form.Edit1->setFocus();
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    } else {
        QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    }

    QCOMPARE(window.boxes.errors, QStringList());
    const QStringList secondRow = {window.Cell(form.Grids().working, 1, 2), window.Cell(form.Grids().working, 2, 2),
                                   window.Cell(form.Grids().working, 3, 2)};
    // Row one times 1 minus row two times 2: 2-2=0, 1-6=-5, 5-20=-15.
    QCOMPARE(secondRow, QStringList({"0", "-5", "-15"}));
    QCOMPARE(window.Cell(form.Grids().results, 1, 1), QStringLiteral("1"));
    // Back from the last row, -15 / -5 = 3, then (5 - 3) / 2 = 1. Column 2, row 1 here is index(0,
    // 1) in the model, which takes the row first and counts from 0.
    QCOMPARE(window.Cell(form.Grids().results, 2, 1), QStringLiteral("3"));
    // What the views show is what the grids hold.
    QCOMPARE(form.StringGrid2->Model().index(0, 1).data().toString(), QStringLiteral("3"));
    QVERIFY(form.StringGrid1->isVisible());
    QVERIFY(form.Label4->isVisible());
    QVERIFY(!form.CGauge1->isVisible());
    QVERIFY(!form.Label2->isVisible());
    // The gauge has run to its end, although it is hidden again by now.
    QCOMPARE(form.CGauge1->MaxValue(), 4);
    QCOMPARE(form.CGauge1->Progress(), 4);
}

void TypicalRoadTest::unsolvableSystemShowsItsMessage() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.TypeRow(1, {"1", "1", "1"});
    // Twice the first row is 2 2 2, which contradicts 2 2 3.
    window.TypeRow(2, {"2", "2", "3"});
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);

    QCOMPARE(window.boxes.messages, QStringList({"Система не имеет решений"}));
    QVERIFY(window.boxes.errors.isEmpty());
    // The working grid is shown even though no solution was found.
    QVERIFY(window.form1->StringGrid1->isVisible());
    QVERIFY(!window.form1->CGauge1->isVisible());
}

QTEST_MAIN(TypicalRoadTest)
#include "TypicalRoadTest.moc"
