// SPDX-License-Identifier: GPL-3.0-or-later
// The grids under a dark colour scheme: every kind of cell keeps its text readable on its
// ground, and the mark of a changed cell stays visible wherever the cell is current or
// selected. The scheme is a dark palette of the kind desktops set, given to the
// application as Qt gives it the desktop's: before the windows are made, or while they
// are open, when the user switches the desktop from a light scheme to a dark one or back.

#include <QHeaderView>
#include <QImage>
#include <QMap>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>

#include "Appearance.h"
#include "MainWindowFixture.h"
#include "StepsWindow.h"
#include "LinkLabel.h"
#include "Unit2.h"

using kvento::test::MainWindowFixture;

namespace {

// Close to KDE's Breeze Dark: light text on dark grounds, a light blue highlight that
// white text can hardly be read on (2.4 : 1).
QPalette DarkPalette() {
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, QColor colour) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) palette.setColor(group, role, colour);
    };
    set(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    set(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    set(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    set(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    set(QPalette::Light, QColor(0x40, 0x45, 0x4b));
    set(QPalette::Midlight, QColor(0x4a, 0x50, 0x57));
    set(QPalette::Mid, QColor(0x2f, 0x33, 0x37));
    set(QPalette::Dark, QColor(0x18, 0x1b, 0x1d));
    set(QPalette::Shadow, QColor(0x0f, 0x10, 0x11));
    set(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    return palette;
}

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

// A cell as drawn: its ground is its most common colour, its text the colour farthest
// from that.
struct Drawn {
    QColor ground;
    QColor text;
    double contrast = 1;
};

Drawn Measure(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            drawn.ground = QColor::fromRgb(it.key());
        }
    int farthest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor c = QColor::fromRgb(it.key());
        const int d = (c.red() - drawn.ground.red()) * (c.red() - drawn.ground.red()) +
                      (c.green() - drawn.ground.green()) * (c.green() - drawn.ground.green()) +
                      (c.blue() - drawn.ground.blue()) * (c.blue() - drawn.ground.blue());
        if (d > farthest) {
            farthest = d;
            drawn.text = c;
        }
    }
    drawn.contrast = kvento::Contrast(drawn.ground, drawn.text);
    return drawn;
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
