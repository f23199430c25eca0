// SPDX-License-Identifier: GPL-3.0-or-later
// How the grids look: which of them has the keyboard focus, and headers that fit their
// columns.

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "Appearance.h"
#include "MainWindowFixture.h"

using kvento::StringGrid;
using kvento::test::MainWindowFixture;

namespace {

// The colour at the middle of the grid's current cell, as the grid draws it now.
QColor CurrentCellColour(StringGrid& grid) {
    const QRect cell = grid.visualRect(grid.currentIndex());
    return grid.viewport()->grab(cell).toImage().pixelColor(cell.width() / 2, cell.height() / 2);
}

// Whether the current cell's top edge is drawn in another colour than its middle: the
// focus frame.
bool CurrentCellFramed(StringGrid& grid) {
    const QRect cell = grid.visualRect(grid.currentIndex());
    const QImage image = grid.viewport()->grab(cell).toImage();
    const int middle = cell.width() / 2;
    return image.pixelColor(middle, 0) != image.pixelColor(middle, cell.height() / 2);
}

// The style shades the selection a little (a gradient, smoothed edges), so a colour as
// drawn is compared with the palette's within a few steps per channel.
bool Near(const QColor& drawn, const QColor& wanted) {
    constexpr int kSteps = 3;
    return std::abs(drawn.red() - wanted.red()) <= kSteps && std::abs(drawn.green() - wanted.green()) <= kSteps &&
           std::abs(drawn.blue() - wanted.blue()) <= kSteps;
}

#define KVENTO_VERIFY_NEAR(drawn, wanted)                                                       \
    QVERIFY2(Near(drawn, wanted), qPrintable(QStringLiteral("drawn %1, wanted %2")            \
                                                 .arg((drawn).name(), (wanted).name())))

}  // namespace

class GridLookTest : public QObject {
    Q_OBJECT

private slots:
    void theGridWithTheFocusShowsIt();
    void headersFitTheirColumns_data();
    void headersFitTheirColumns();
};

void GridLookTest::theGridWithTheFocusShowsIt() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    StringGrid& source = *window.form1->StringGrid3;
    StringGrid& results = *window.form1->StringGrid2;
    const QColor active = source.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = source.palette().color(QPalette::Inactive, QPalette::Highlight);
    QVERIFY(!Near(active, inactive));

    source.setFocus();
    QTRY_VERIFY(source.hasFocus());
    KVENTO_VERIFY_NEAR(CurrentCellColour(source), active);
    KVENTO_VERIFY_NEAR(CurrentCellColour(results), inactive);
    QVERIFY(CurrentCellFramed(source));
    QVERIFY(!CurrentCellFramed(results));

    // Shift+Tab from the source grid goes to "Выход", then back to the results grid.
    kvento::test::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    kvento::test::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(results.hasFocus());
    KVENTO_VERIFY_NEAR(CurrentCellColour(results), active);
    KVENTO_VERIFY_NEAR(CurrentCellColour(source), inactive);
    QVERIFY(CurrentCellFramed(results));
    QVERIFY(!CurrentCellFramed(source));
}

void GridLookTest::headersFitTheirColumns_data() {
    QTest::addColumn<QString>("header");
    QTest::newRow("the right-hand sides") << QStringLiteral("Сумма");
    QTest::newRow("a wide unknown") << QStringLiteral("X888");
}

// A header's text starts after the indent and ends before the grid line at the
// column's right edge.
void GridLookTest::headersFitTheirColumns() {
    QFETCH(QString, header);
    const QFontMetrics metrics(kvento::GridFont());
    const int room = StringGrid::kDefaultColWidth - kvento::kTextIndent - 1;
    QVERIFY2(metrics.horizontalAdvance(header) <= room,
             qPrintable(QStringLiteral("%1 pixels for %2").arg(metrics.horizontalAdvance(header)).arg(room)));
}

QTEST_MAIN(GridLookTest)
#include "GridLookTest.moc"
