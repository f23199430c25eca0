// SPDX-License-Identifier: GPL-3.0-or-later
// Large grids: a set-up for n = 100000 opens and scrolls, and a grid wider than a view
// can place keeps every text while the view shows what it can.

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <limits>

#include "CellGridModel.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

class LargeGridTest : public QObject {
    Q_OBJECT

private slots:
    void setUpForAHundredThousandUnknowns();
    void gridBeyondWhatAViewCanPlace();
    void everyCellOfAHundredThousandUnknownsClearedAndBack();
    void blockOfChangesReachingBeyondTheView();
};

void LargeGridTest::setUpForAHundredThousandUnknowns() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("100000");
    QVERIFY(window.boxes.errors.isEmpty());
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    QCOMPARE(grid.Model().columnCount(), 100001);
    QCOMPARE(grid.Model().rowCount(), 100000);
    grid.scrollTo(grid.Model().IndexOfCell(100001, 100000));
    QCoreApplication::processEvents();
    const QHeaderView& columns = *grid.horizontalHeader();
    const int lastShown = columns.logicalIndexAt(columns.viewport()->width() - 2);
    QCOMPARE(columns.model()->headerData(lastShown, Qt::Horizontal).toString(), QStringLiteral("Сумма"));
    QCOMPARE(grid.verticalHeader()->model()->headerData(99999, Qt::Vertical).toString(), QStringLiteral("100000"));
}

void LargeGridTest::gridBeyondWhatAViewCanPlace() {
    kvento::CellGrid grid(kvento::CellGrid::kMaxSize, 3);
    kvento::StringGrid view(grid);
    view.resize(408, 142);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int shown = kvento::StringGrid::kMostShownLines;
    QCOMPARE(view.Model().columnCount(), shown);
    QCOMPARE(view.Model().rowCount(), 2);
    view.scrollTo(view.Model().index(1, shown - 1));
    // A text beyond the view's reach is kept and read, but the view is told nothing of it.
    QSignalSpy changes(&view.Model(), &QAbstractItemModel::dataChanged);
    grid.SetCell(kvento::CellGrid::kMaxSize - 1, 1, "far");
    grid.SetCell(shown, 1, "last shown");
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes.front().at(0).toModelIndex(), view.Model().index(0, shown - 1));
    QCOMPARE(changes.front().at(1).toModelIndex(), view.Model().index(0, shown - 1));
    QCOMPARE(grid.GetCell(kvento::CellGrid::kMaxSize - 1, 1), "far");
    QCOMPARE(view.Model().index(0, shown - 1).data().toString(), QStringLiteral("last shown"));
}

// Ten billion cells selected: only the few that hold a text are visited.
void LargeGridTest::everyCellOfAHundredThousandUnknownsClearedAndBack() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("100000");
    kvento::CellGrid& source = window.form1->Grids().source;
    source.SetCell(1, 1, "a");
    source.SetCell(100001, 100000, "b");
    source.SetCell(50000, 7, "c");
    QCoreApplication::processEvents();
    kvento::StringGrid& grid = *window.form1->StringGrid3;
    grid.setFocus();
    kvento::test::PressKey(Qt::Key_A, Qt::ControlModifier);
    kvento::test::PressKey(Qt::Key_Delete);
    QCOMPARE(source.BodyCellCount(), 0u);
    QCOMPARE(source.GetCell(100001, 0), "Сумма");
    QCOMPARE(source.GetCell(0, 100000), "100000");
    kvento::test::PressKey(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(source.BodyCellCount(), 3u);
    QCOMPARE(source.GetCell(100001, 100000), "b");
    QCOMPARE(source.GetCell(50000, 7), "c");
    QVERIFY(window.boxes.errors.isEmpty());
}

// The rows of a pivot step are told of as one block: counted cell by cell, and
// announced, as far as the view reaches, in one range.
void LargeGridTest::blockOfChangesReachingBeyondTheView() {
    kvento::CellGrid grid(kvento::CellGrid::kMaxSize, 10);
    kvento::StringGrid view(grid);
    const int shown = kvento::StringGrid::kMostShownLines;
    QSignalSpy changes(&view.Model(), &QAbstractItemModel::dataChanged);
    const std::uint64_t before = view.Model().ChangeCount();
    grid.AnnounceChanged({3, 2, kvento::CellGrid::kMaxSize - 1, 4});
    QCOMPARE(view.Model().ChangeCount() - before, std::uint64_t(3) * (kvento::CellGrid::kMaxSize - 3));
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes.front().at(0).toModelIndex(), view.Model().index(1, 2));
    QCOMPARE(changes.front().at(1).toModelIndex(), view.Model().index(3, shown - 1));
    // Wholly beyond the view: counted, and nothing to redraw.
    changes.clear();
    grid.AnnounceChanged({shown + 5, 1, shown + 9, 9});
    QCOMPARE(view.Model().ChangeCount() - before, std::uint64_t(3) * (kvento::CellGrid::kMaxSize - 3) + 45);
    QCoreApplication::processEvents();
    QVERIFY(changes.isEmpty());
}

QTEST_MAIN(LargeGridTest)
#include "LargeGridTest.moc"
