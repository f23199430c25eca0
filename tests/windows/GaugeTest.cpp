// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge: its percentage, its maximum rule, its drawing, and its redraw at once.

#include <QImage>
#include <QTest>
#include <limits>

#include "CGauge.h"
#include "MainWindowDisplay.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returns false for every event, so that the widget still receives it and really paints; the
    // filter only counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// Most tests use a gauge of their own. The request range and the colours are tested on the main
// window's gauge, whose limits and size are set up by the program.
class GaugeTest : public QObject {
    Q_OBJECT

private slots:
    void percentage_data();
    void percentage();
    void maximumRule_data();
    void maximumRule();
    void negativeMaximumIsRefused();
    void solveRequestsAreKeptInTheGaugesRange_data();
    void solveRequestsAreKeptInTheGaugesRange();
    void redrawsAtOnceOnlyWhenThePercentageChanges();
    void barAndTextInInverseColours();
};

void GaugeTest::percentage_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("nothing done") << 4 << 0 << 0;
    QTest::newRow("a quarter") << 4 << 1 << 25;
    // 2 of 3 is 66.67 %, cut to 66 and not rounded.
    QTest::newRow("the integer part") << 3 << 2 << 66;
    QTest::newRow("all done") << 4 << 4 << 100;
    QTest::newRow("beyond the maximum is kept at it") << 4 << 9 << 100;
    QTest::newRow("below the minimum is kept at it") << 4 << -3 << 0;
    // 100 times the progress does not fit in 32 bits. The progress is 47 short of the maximum, so
    // the result must stay at 99.
    QTest::newRow("a wide range does not overflow") << std::numeric_limits<int>::max() << 2147483600 << 99;
}

void GaugeTest::percentage() {
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(int, percent);
    TCGauge gauge;
    // The maximum goes first, so that the progress is measured against it and not against the
    // gauge's initial 100.
    gauge.SetMaxValue(maximum);
    gauge.SetProgress(progress);
    QCOMPARE(gauge.PercentDone(), percent);
}

void GaugeTest::maximumRule_data() {
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("keptMaximum");
    QTest::addColumn<int>("keptProgress");
    // 0 is ignored without an error, which leaves the initial maximum of 100; a negative value
    // throws instead, as the next test shows.
    QTest::newRow("0 leaves the maximum as it is") << 50 << 0 << 100 << 50;
    QTest::newRow("a larger progress is lowered") << 50 << 20 << 20 << 20;
    QTest::newRow("a smaller progress stays") << 10 << 20 << 20 << 10;
}

void GaugeTest::maximumRule() {
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(int, keptMaximum);
    QFETCH(int, keptProgress);
    TCGauge gauge;
    // The progress goes first here, so that the new maximum meets a value it may have to lower.
    gauge.SetProgress(progress);
    gauge.SetMaxValue(maximum);
    QCOMPARE(gauge.MaxValue(), keptMaximum);
    QCOMPARE(gauge.Progress(), keptProgress);
}

void GaugeTest::negativeMaximumIsRefused() {
    TCGauge gauge;
    gauge.SetProgress(30);
    try {
        gauge.SetMaxValue(-1);
        QFAIL("a maximum below the minimum was taken");
    } catch (const EInvalidOperation& error) {
        QCOMPARE(QString::fromStdString(error.Message()), QStringLiteral("Value must be between 1 and 2147483647"));
    }
    // The refused call must have changed nothing: the initial maximum and the progress set before
    // it are both still there.
    QCOMPARE(gauge.MaxValue(), 100);
    QCOMPARE(gauge.Progress(), 30);
}

// The solver's values are 64-bit; the gauge's are 32-bit.
void GaugeTest::solveRequestsAreKeptInTheGaugesRange_data() {
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<int>("keptMaximum");
    QTest::addColumn<int>("keptProgress");
    QTest::newRow("within 32 bits") << qint64(4) << qint64(2) << 4 << 2;
    // Both values are held at 2147483647. Merely dropping the upper bits would turn them into
    // 705032704 and -294967296.
    QTest::newRow("a maximum beyond 32 bits") << qint64(5000000000) << qint64(4000000000)
                                              << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
}

void GaugeTest::solveRequestsAreKeptInTheGaugesRange() {
    QFETCH(qint64, maximum);
    QFETCH(qint64, progress);
    QFETCH(int, keptMaximum);
    QFETCH(int, keptProgress);
    MainWindowFixture window;
    kvento::SolveDisplay& display = window.form1->Display();
    display.SetMaxValue(maximum);
    display.SetProgress(progress);
    // Read from the gauge itself, so the whole way from the display's 64-bit calls to the widget
    // is covered.
    QCOMPARE(window.form1->CGauge1->MaxValue(), keptMaximum);
    QCOMPARE(window.form1->CGauge1->Progress(), keptProgress);
}

// A solve holds the message loop: the gauge must paint without it.
void GaugeTest::redrawsAtOnceOnlyWhenThePercentageChanges() {
    TCGauge gauge;
    gauge.resize(356, 21);
    gauge.show();
    // The paints that come with showing the gauge must be over before the counter is installed, or
    // they would be counted too.
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    QCoreApplication::processEvents();
    PaintCounter counter;
    gauge.installEventFilter(&counter);
    // From here on no events are processed between a call and its count, so a counted paint must
    // have happened inside the call itself.
    gauge.SetMaxValue(1000);
    const int afterMaximum = counter.paints;
    QCOMPARE(afterMaximum, 1);
    // 5 of 1000 is 0.5 %, cut to 0, so there is nothing new to draw; 10 of 1000 is the first value
    // to reach 1 %.
    gauge.SetProgress(5);  // still 0 %
    QCOMPARE(counter.paints, afterMaximum);
    gauge.SetProgress(10);  // 1 %
    QCOMPARE(counter.paints, afterMaximum + 1);
}

void GaugeTest::barAndTextInInverseColours() {
    MainWindowFixture window;
    TCGauge& gauge = *window.form1->CGauge1;
    gauge.SetMaxValue(2);
    gauge.SetProgress(1);
    // grab() renders the widget into a pixmap, so the window need not be shown.
    const QImage image = gauge.grab().toImage();
    QCOMPARE(image.size(), QSize(356, 21));
    // The frame takes one pixel on each side, which leaves 354. At 50 % the bar is 177 pixels
    // wide, from x = 1 to 177, and barEnd is 178.
    const int innerWidth = 356 - 2;
    const int barEnd = 1 + 50 * innerWidth / 100;  // first pixel after the bar
    QCOMPARE(image.pixelColor(0, 10), QColor(Qt::black));             // the frame
    QCOMPARE(image.pixelColor(3, 3), QColor(0x00, 0x00, 0x80));       // the bar
    // The last pixel of the bar and the first of the ground are checked side by side, so an error
    // of one pixel in the width fails.
    QCOMPARE(image.pixelColor(barEnd - 1, 3), QColor(0x00, 0x00, 0x80));
    QCOMPARE(image.pixelColor(barEnd, 3), QColor(Qt::white));          // the ground
    // "50%" stands across the end of the bar: over the bar its pixels are the inverse of
    // navy, over the ground the inverse of white (black, give or take the smoothing).
    bool inverseOfNavy = false, inverseOfWhite = false;
    // Rows 1 to 19 leave out the black frame, which would pass for dark text. The columns reach 20
    // pixels to either side of the bar's end.
    for (int y = 1; y < 20; ++y) {
        for (int x = barEnd - 20; x < barEnd + 20; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The inverse of navy (00, 00, 80) is (FF, FF, 7F). The match is exact, so it takes a
            // pixel fully covered by the text; over the white ground anything darker than 64 in
            // each channel counts.
            if (x < barEnd && c == QColor(0xFF, 0xFF, 0x7F)) inverseOfNavy = true;
            if (x >= barEnd && c.red() < 64 && c.green() < 64 && c.blue() < 64) inverseOfWhite = true;
        }
    }
    QVERIFY(inverseOfNavy);
    QVERIFY(inverseOfWhite);
}

QTEST_MAIN(GaugeTest)
#include "GaugeTest.moc"
