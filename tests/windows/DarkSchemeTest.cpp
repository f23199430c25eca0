// SPDX-License-Identifier: GPL-3.0-or-later
// The grids under a dark colour scheme: every kind of cell keeps its text readable on its
// ground, and the mark of a changed cell stays visible wherever the cell is current or
// selected. The scheme is a dark palette of the kind desktops set, given to the
// application as Qt gives it the desktop's: before the windows are made, or while they
// are open, when the user switches the desktop from a light scheme to a dark one or back.

#include <QHeaderView>
#include <QImage>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>

#include "Appearance.h"
#include "MainWindowFixture.h"
#include "SchemeColours.h"
#include "StepsWindow.h"
#include "LinkLabel.h"
#include "Unit2.h"

using kvento::test::DarkPalette;
using kvento::test::Drawn;
using kvento::test::MainWindowFixture;
using kvento::test::Measure;

namespace {

// The light scheme: the palette the application starts with, Qt's own (white base, blue
// highlight).
const QPalette& LightPalette() {
    static const QPalette light = QApplication::palette();
    return light;
}

// The light scheme with a cream base (Solarized's): a switch to it changes none of the
// colours the grids keep as the scheme gives them, only the base that the working grid
// tints.
QPalette CreamPalette() {
    QPalette palette = LightPalette();
    palette.setColor(QPalette::Base, QColor(0xfd, 0xf6, 0xe3));
    return palette;
}

QPalette Scheme(const QString& name) {
    if (name == QLatin1String("dark")) return DarkPalette();
    return name == QLatin1String("cream") ? CreamPalette() : LightPalette();
}

// How the scheme reaches the windows: the one they are made under, and the one the
// desktop switches to once they are open and drawn (none: it stays).
struct Road {
    QString made;
    QString switched;
    QString Ending() const { return switched.isEmpty() ? made : switched; }
};

void AddRoads(const char* prefix, const std::function<void(QTestData&)>& more = {}) {
    const Road roads[] = {{QStringLiteral("dark"), QString()},
                          {QStringLiteral("light"), QStringLiteral("dark")},
                          {QStringLiteral("dark"), QStringLiteral("light")},
                          {QStringLiteral("light"), QStringLiteral("cream")}};
    for (const Road& road : roads) {
        const QString name = road.switched.isEmpty() ? road.made + QStringLiteral(" from the start")
                                                     : road.made + QStringLiteral(", then ") + road.switched;
        QTestData& row = QTest::newRow(qPrintable(QLatin1String(prefix) + name)) << road.made << road.switched;
        if (more) more(row);
    }
}

void AddRoadColumns() {
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("switched");
}

Road FetchedRoad() {
    QFETCH(QString, made);
    QFETCH(QString, switched);
    return {made, switched};
}

// The working grid's ground, and the steps grid's: the scheme's base tinted 5 % towards
// its highlight.
QColor WorkingGround(const Road& road) {
    if (road.Ending() == QLatin1String("dark")) return QColor(0x1d, 0x25, 0x2a);
    return road.Ending() == QLatin1String("cream") ? QColor(0xf3, 0xf1, 0xe2) : QColor(0xf5, 0xf9, 0xfc);
}

// The desktop's switch as the platform theme makes it: a new application palette, which
// Qt hands to each window through the event loop, and the window to its children. True
// once the window has the new scheme's text and base.
bool Switch(const Road& road, const QWidget& window) {
    if (road.switched.isEmpty()) return true;
    const QPalette scheme = Scheme(road.switched);
    QApplication::setPalette(scheme);
    return QTest::qWaitFor([&] {
        const QPalette& now = window.palette();
        return now.color(QPalette::WindowText) == scheme.color(QPalette::WindowText) &&
               now.color(QPalette::Base) == scheme.color(QPalette::Base);
    });
}

// Inside the frame a selection may draw.
Drawn Cell(QTableView& grid, int row, int column) {
    const QRect rect = grid.visualRect(grid.model()->index(row, column)).adjusted(2, 2, -2, -2);
    return Measure(grid.viewport()->grab(rect).toImage());
}

Drawn Header(QTableView& grid, int column) {
    QHeaderView& header = *grid.horizontalHeader();
    const QRect rect(header.sectionViewportPosition(column), 0, header.sectionSize(column) - 1, header.height() - 1);
    return Measure(header.viewport()->grab(rect).toImage());
}

QString Described(const char* what, const Drawn& drawn) {
    return QStringLiteral("%1: text %2 on %3, %4 : 1")
        .arg(QLatin1String(what), drawn.text.name(), drawn.ground.name())
        .arg(drawn.contrast, 0, 'f', 2);
}

#define KVENTO_VERIFY_READABLE(what, drawn) \
    QVERIFY2((drawn).contrast >= 4.5, qPrintable(Described(what, drawn)))

// The README's example, solved: step 1 rewrites the second row.
struct DarkWindow : MainWindowFixture {
    bool SolveExample() {
        if (!Show()) return false;
        SetUp(QStringLiteral("2"));
        TypeRow(1, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("5")});
        TypeRow(2, {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10")});
        QTest::mouseClick(form1->BitBtn2, Qt::LeftButton);
        return boxes.errors.isEmpty();
    }
};

// The current cell at (row, column), and the cell after it in the same row selected with
// it: the grid with the focus.
void SelectTwo(QTableView& grid, int row, int column) {
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    grid.selectionModel()->select(QItemSelection(grid.model()->index(row, column), grid.model()->index(row, column + 1)),
                                  QItemSelectionModel::ClearAndSelect);
    QTRY_VERIFY(grid.hasFocus());
}

}  // namespace

class DarkSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LightPalette(); }
    void cleanup() { QApplication::setPalette(LightPalette()); }
    void mainWindowGridsAreReadable_data();
    void mainWindowGridsAreReadable();
    void stepsGridIsReadableAndMarksStayVisible_data();
    void stepsGridIsReadableAndMarksStayVisible();
    void aboutLinkTakesTheSchemesLinkColour_data();
    void aboutLinkTakesTheSchemesLinkColour();
};

void DarkSchemeTest::mainWindowGridsAreReadable_data() {
    AddRoadColumns();
    QTest::addColumn<QString>("grid");
    const struct {
        const char* row;
        const char* name;
    } grids[] = {{"source: ", "StringGrid3"}, {"working: ", "StringGrid1"}, {"results: ", "StringGrid2"}};
    for (const auto& grid : grids) AddRoads(grid.row, [&](QTestData& row) { row << QString::fromLatin1(grid.name); });
}

// Plain, header, current and selected cells, each holding a text; the plain cell on the
// ground its grid takes from the scheme: the working grid's a little tinted towards the
// highlight (#F5F9FC under Qt's own palette), the others' the scheme's base.
void DarkSchemeTest::mainWindowGridsAreReadable() {
    const Road road = FetchedRoad();
    QFETCH(QString, grid);
    QApplication::setPalette(Scheme(road.made));
    DarkWindow window;
    QVERIFY(window.SolveExample());
    auto* view = window.form1->findChild<kvento::StringGrid*>(grid);
    QVERIFY(view != nullptr);
    // The first cell plain: the current cell elsewhere, nothing selected, no focus.
    const QAbstractItemModel& model = *view->model();
    view->setCurrentIndex(model.index(model.rowCount() - 1, model.columnCount() - 1));
    view->selectionModel()->clearSelection();
    window.form1->Edit1->setFocus();
    QVERIFY(Switch(road, *window.form1));
    const Drawn plain = Cell(*view, 0, 0);
    KVENTO_VERIFY_READABLE("plain", plain);
    const QColor ground =
        grid == QLatin1String("StringGrid1") ? WorkingGround(road) : Scheme(road.Ending()).color(QPalette::Base);
    QCOMPARE(plain.ground.name(), ground.name());
    KVENTO_VERIFY_READABLE("header", Header(*view, 0));
    SelectTwo(*view, 0, 0);
    KVENTO_VERIFY_READABLE("current", Cell(*view, 0, 0));
    KVENTO_VERIFY_READABLE("selected", Cell(*view, 0, 1));
    // The selection of a grid without the focus, in the inactive colours.
    window.form1->Edit1->setFocus();
    QTRY_VERIFY(!view->hasFocus());
    KVENTO_VERIFY_READABLE("selected, the focus elsewhere", Cell(*view, 0, 1));
}

void DarkSchemeTest::stepsGridIsReadableAndMarksStayVisible_data() {
    AddRoadColumns();
    AddRoads("");
}

// The grid of the steps on the working grid's ground, and the lines below it on the
// window's colour.
void DarkSchemeTest::stepsGridIsReadableAndMarksStayVisible() {
    const Road road = FetchedRoad();
    QApplication::setPalette(Scheme(road.made));
    DarkWindow window;
    QVERIFY(window.SolveExample());
    kvento::StepsWindow& steps = window.form1->Steps();
    steps.Open();
    QVERIFY(QTest::qWaitForWindowActive(&steps));
    steps.ShowStep(1);
    QTableView& grid = *steps.Grid;
    QVERIFY(Switch(road, steps));
    const QPalette scheme = Scheme(road.Ending());

    // Row 1 stays as it was; row 2 (model row 1) changed in every cell.
    grid.setCurrentIndex(grid.model()->index(0, 2));
    grid.selectionModel()->clearSelection();
    grid.clearFocus();
    const Drawn plain = Cell(grid, 0, 1);
    const Drawn changed = Cell(grid, 1, 1);
    KVENTO_VERIFY_READABLE("plain", plain);
    QCOMPARE(plain.ground.name(), WorkingGround(road).name());
    KVENTO_VERIFY_READABLE("header", Header(grid, 0));
    KVENTO_VERIFY_READABLE("changed", changed);
    QCOMPARE(changed.ground, kvento::kLightYellow);

    // Current and selected: the mark stays the ground, the selection frames it.
    SelectTwo(grid, 1, 0);
    const Drawn changedCurrent = Cell(grid, 1, 0);
    const Drawn changedSelected = Cell(grid, 1, 1);
    KVENTO_VERIFY_READABLE("changed and current", changedCurrent);
    KVENTO_VERIFY_READABLE("changed and selected", changedSelected);
    QCOMPARE(changedCurrent.ground, kvento::kLightYellow);
    QCOMPARE(changedSelected.ground, kvento::kLightYellow);

    // Unchanged cells current and selected read on the selection's ground, which differs
    // from the mark's.
    SelectTwo(grid, 0, 0);
    const Drawn current = Cell(grid, 0, 0);
    const Drawn selected = Cell(grid, 0, 1);
    KVENTO_VERIFY_READABLE("current", current);
    KVENTO_VERIFY_READABLE("selected", selected);
    QVERIFY(selected.ground != kvento::kLightYellow);

    for (const QPlainTextEdit* line : {steps.Exchanges, steps.Ending})
        QCOMPARE(Measure(line->viewport()->grab().toImage()).ground, scheme.color(QPalette::Window));
}

void DarkSchemeTest::aboutLinkTakesTheSchemesLinkColour_data() {
    AddRoadColumns();
    AddRoads("");
}

void DarkSchemeTest::aboutLinkTakesTheSchemesLinkColour() {
    const Road road = FetchedRoad();
    QApplication::setPalette(Scheme(road.made));
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.form2.get()));
    QVERIFY(Switch(road, *window.form2));
    const QPalette palette = window.form2->Label3->palette();
    QCOMPARE(palette.color(QPalette::WindowText), Scheme(road.Ending()).color(QPalette::Link));
    // Under the dark scheme far more readable than a fixed blue.
    const QColor ground = palette.color(QPalette::Window);
    if (road.Ending() == QLatin1String("dark"))
        QVERIFY(kvento::Contrast(palette.color(QPalette::WindowText), ground) > 1.5 * kvento::Contrast(Qt::blue, ground));
}

QTEST_MAIN(DarkSchemeTest)
#include "DarkSchemeTest.moc"
