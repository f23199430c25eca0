// SPDX-License-Identifier: GPL-3.0-or-later
// What a solve draws while it runs, read back from the window's backing store, which
// is what the screen shows: the working grid whole, with the block as copied, until
// the handler returns; the gauge and "Думаю" above the results grid only meanwhile.

#include <QImage>
#include <QScreen>
#include <QTest>
#include <vector>

#include "CGauge.h"
#include "MainWindowDisplay.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

namespace {

// The pixels the window has drawn where the widget stands.
QImage DrawnImageOf(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QPoint topLeft = widget.mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), topLeft.x(), topLeft.y(), widget.width(), widget.height())
        .toImage();
}

// Lets the window announce its changes and draw them: an announcement and the drawing
// it asks for each take a turn of the event loop.
void DrawPendingChanges() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// Whether the first widget stands above the second among the children they share.
bool StandsAbove(const QWidget* upper, const QWidget* lower) {
    const QObjectList& stack = upper->parentWidget()->children();
    return stack.indexOf(upper) > stack.indexOf(lower);
}

// The main window, looking at itself at every progress request of a solve: its solve
// requests go to the window's display through a watcher.
class WatchedForm : public TForm1 {
public:
    using TForm1::TForm1;

    struct Sight {
        std::int64_t progress;
        bool workingGridShown;
        QImage workingGrid;
        bool gaugeAboveResults;
        bool labelAboveResults;
    };
    std::vector<Sight> sights;

protected:
    kvento::SolveDisplay& SolveRequests() override { return watcher_; }

private:
    class Watcher : public kvento::SolveDisplay {
    public:
        explicit Watcher(WatchedForm& form) : form_(form) {}
        void SetProgress(std::int64_t progress) override {
            Shown().SetProgress(progress);
            form_.sights.push_back({progress, form_.StringGrid1->isVisible(), DrawnImageOf(*form_.StringGrid1),
                                    StandsAbove(form_.CGauge1, form_.StringGrid2),
                                    StandsAbove(form_.Label2, form_.StringGrid2)});
        }
        void SetMaxValue(std::int64_t maxValue) override { Shown().SetMaxValue(maxValue); }
        void SetGaugeVisible(bool visible) override { Shown().SetGaugeVisible(visible); }
        void SetThinkingLabelVisible(bool visible) override { Shown().SetThinkingLabelVisible(visible); }
        void ShowWorkingGrid() override { Shown().ShowWorkingGrid(); }
        void ShowWorkingGridCaption() override { Shown().ShowWorkingGridCaption(); }
        void ShowMessage(const std::string& text) override { Shown().ShowMessage(text); }

    private:
        kvento::SolveDisplay& Shown() { return form_.Display(); }
        WatchedForm& form_;
    };
    Watcher watcher_{*this};
};

class WatchedWindow : public MainWindowFixture {
public:
    WatchedWindow()
        : MainWindowFixture([](kvento::MessageBoxes& shown) { return std::make_unique<WatchedForm>(shown); }) {}
    WatchedForm& Form() { return static_cast<WatchedForm&>(*form1); }
};

// Rows 1 to n, columns 1 to n + 1, of a system whose elimination changes every row below
// the first.
const QList<QStringList> kSystem = {
    {"2", "1", "1", "5"},
    {"4", "3", "1", "11"},
    {"2", "5", "7", "30"},
};

void Type(WatchedWindow& window, const QList<QStringList>& rows) {
    for (int r = 0; r < rows.size(); ++r) window.TypeRow(r + 1, rows[r]);
}

}  // namespace

class SolveDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void workingGridIsDrawnWholeWithTheCopiedBlockUntilTheSolveEnds();
    void gaugeStandsAboveTheResultsGridOnlyWhileTheSolveRuns();
};

void SolveDrawingTest::workingGridIsDrawnWholeWithTheCopiedBlockUntilTheSolveEnds() {
    WatchedWindow window;
    QVERIFY(window.Show());
    window.SetUp("3");
    Type(window, kSystem);
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    QVERIFY(window.boxes.errors.isEmpty());
    DrawPendingChanges();
    const QImage solved = DrawnImageOf(*window.form1->StringGrid1);

    // The same grid, drawn in its own time, holding the block as it was copied.
    kvento::CellGrid& working = window.form1->Grids().working;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) working.SetCell(c, r, kSystem[r - 1][c - 1].toStdString());
    DrawPendingChanges();
    const QImage copied = DrawnImageOf(*window.form1->StringGrid1);
    QVERIFY(copied != solved);

    const auto& sights = window.Form().sights;
    // Progress 0 comes before the copy; the grid is shown from the copy on.
    QCOMPARE(sights.front().progress, 0);
    QVERIFY(!sights.front().workingGridShown);
    QCOMPARE(sights.size(), 6u);  // 0, 1, 2, 3, 5, 6
    for (std::size_t i = 1; i < sights.size(); ++i) {
        QVERIFY(sights[i].workingGridShown);
        QVERIFY2(sights[i].workingGrid == copied, qPrintable(QStringLiteral("at progress %1").arg(sights[i].progress)));
    }
}

void SolveDrawingTest::gaugeStandsAboveTheResultsGridOnlyWhileTheSolveRuns() {
    WatchedWindow window;
    QVERIFY(window.Show());
    window.SetUp("3");
    // Row 3 is left alone by the first pivot step, as its first cell is "0", and fails in
    // the second, after progress 1.
    Type(window, {kSystem[0], kSystem[1], {"0", "5", "x", "30"}});
    TForm1& form = *window.form1;
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);

    const auto& sights = window.Form().sights;
    QCOMPARE(sights.size(), 2u);
    QCOMPARE(sights.back().progress, 1);
    QVERIFY(sights.back().gaugeAboveResults);
    QVERIFY(sights.back().labelAboveResults);
    // Left shown by the failed solve, but beneath the results grid again.
    QVERIFY(form.CGauge1->isVisible());
    QVERIFY(form.Label2->isVisible());
    QVERIFY(!StandsAbove(form.CGauge1, form.StringGrid2));
    QVERIFY(!StandsAbove(form.Label2, form.StringGrid2));
    // Beneath it, they do not show: hiding them changes nothing that is drawn.
    DrawPendingChanges();
    const QImage withGauge = DrawnImageOf(*form.StringGrid2);
    form.CGauge1->hide();
    form.Label2->hide();
    DrawPendingChanges();
    QVERIFY(DrawnImageOf(*form.StringGrid2) == withGauge);
    form.CGauge1->show();
    form.Label2->show();

    // The next solve raises them again while it runs, and hides them at its end.
    window.TypeRow(3, kSystem[2]);
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(sights.back().gaugeAboveResults);
    QVERIFY(sights.back().labelAboveResults);
    QVERIFY(!form.CGauge1->isVisible());
    QVERIFY(!form.Label2->isVisible());
}

QTEST_MAIN(SolveDrawingTest)
#include "SolveDrawingTest.moc"
