// SPDX-License-Identifier: GPL-3.0-or-later
// The view of the steps: each step of a solve as kvento-solve --steps prints it, the
// cells each step changed and the lines below the grid; the keys; the record replaced
// when a solve's handler returns and emptied by a set-up; the window's place among the
// main window's.

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>
#include <limits>
#include <sstream>

#include "Appearance.h"
#include "CellGridModel.h"
#include "KventoSolve.h"
#include "MemoryInput.h"
#include "MainWindowFixture.h"
#include "StepRecord.h"
#include "StepsModel.h"
#include "StepsWindow.h"
#include "TabSeparated.h"

using kvento::StepsModel;
using kvento::StepsWindow;
using kvento::TextRows;
using kvento::test::MainWindowFixture;
using kvento::test::PressKey;

namespace {

// What kvento-solve --steps prints for a system: the block after each step, and the
// line of the error that ended the solve, if any, without its line break.
struct Printed {
    std::vector<TextRows> steps;
    QString error;
};

Printed PrintedSteps(const TextRows& rows) {
    const std::string input = kvento::JoinTabSeparated(rows) + "\n";
    std::ostringstream out;
    std::ostringstream errors;
    kvento::cli::Surroundings surroundings{
        [&](const std::optional<std::string>&) { return std::make_unique<kvento::test::MemoryInput>(input); }, out,
        errors, kvento::InputBound([] { return std::numeric_limits<std::uint64_t>::max(); })};
    kvento::cli::KventoSolve({"--steps"}, surroundings);
    Printed printed;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("step ")) continue;
        TextRows& block = printed.steps.emplace_back();
        for (std::size_t r = 0; r < rows.size() && std::getline(lines, line); ++r)
            block.push_back(kvento::SplitTabSeparated(line + "\t").front());
        // A line ending in a tab has one field more than it shows: the empty last one.
        for (auto& fields : block) fields.pop_back();
    }
    QString error = QString::fromStdString(errors.str());
    if (error.endsWith(QLatin1Char('\n'))) error.chop(1);
    printed.error = error;
    return printed;
}

// Message boxes that run a check while a box would be shown, inside the handler.
struct WatchingBoxes : kvento::test::RecordingMessageBoxes {
    std::function<void()> whileShown;
    void ShowMessage(const QString& text) override {
        RecordingMessageBoxes::ShowMessage(text);
        if (whileShown) whileShown();
    }
};

struct StepsFixture : MainWindowFixture {
    using MainWindowFixture::MainWindowFixture;

    StepsWindow& steps() const { return form1->Steps(); }
    const StepsModel& model() const { return form1->Steps().Model(); }

    // Sets up for the rows, pastes them into the source grid and presses the solve button.
    void Solve(const TextRows& rows) {
        SetUp(QString::number(rows.size()));
        form1->PasteIntoSourceGrid(rows);
        QTest::mouseClick(form1->BitBtn2, Qt::LeftButton);
    }
    // The main window active, as after a click on it. A window counts as active while a
    // window transient for it is: the wait is for its own activation.
    bool ActivateMainWindow() {
        form1->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form1.get(); });
    }
    // F3 on the main window, which gets the key itself when no control has the focus.
    void PressF3() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form1.get(), Qt::Key_F3);
        QCoreApplication::processEvents();
    }
    // F3 on the main window, and the view active.
    bool OpenWithF3() {
        if (!ActivateMainWindow()) return false;
        PressF3();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &steps(); });
    }
    bool SolveAndOpen(const TextRows& rows) {
        if (!Show()) return false;
        Solve(rows);
        return OpenWithF3();
    }

    QString Text(int column, int row) const { return model().data(model().index(row - 1, column - 1), Qt::DisplayRole).toString(); }
    bool Marked(int column, int row) const {
        return model().data(model().index(row - 1, column - 1), Qt::BackgroundRole).isValid();
    }
    QString Caption() const { return steps().Caption->text(); }
    QString ExchangesLine() const { return steps().Exchanges->toPlainText(); }
    QString EndingLine() const { return steps().Ending->toPlainText(); }
};

const TextRows kReadmeExample = {{"2", "1", "5"}, {"1", "3", "10"}};

}  // namespace

Q_DECLARE_METATYPE(TextRows)

class StepsViewTest : public QObject {
    Q_OBJECT

private slots:
    void eachStepAsKventoSolvePrintsIt_data();
    void eachStepAsKventoSolvePrintsIt();
    void changedCellsOnALightYellowGround();
    void modelHoldsToTheRules();
    void movingSendsDataChangedAndANewRecordOneReset();
    void newSolveReplacesTheRecordWhenItsHandlerReturns();
    void gridKeepsItsKeys();
    void stepKeysFromAnywhereInTheView();
    void plainKeysOnTheButtons();
    void escClosesTheViewOnly();
    void editsLeaveTheViewAlone();
    void setUpEmptiesTheRecordAndClosesTheView();
    void enabledOnceASolveIsRecordedOrTooLarge();
    void menuEntryOpensTheView();
    void windowOfTheMainWindow();
    void namesAndLook();
};

void StepsViewTest::eachStepAsKventoSolvePrintsIt_data() {
    QTest::addColumn<TextRows>("rows");
    QTest::addColumn<QStringList>("exchanges");  // the line of each step
    QTest::addColumn<QString>("ending");
    QTest::newRow("the example of the README") << kReadmeExample << QStringList{"", ""} << "";
    QTest::newRow("two exchanges in one step")
        << TextRows{{"0", "0", "1", "0", "1"}, {"1", "0", "0", "0", "1"}, {"0", "1", "0", "0", "1"}, {"1", "1", "1", "1", "4"}}
        << QStringList{"", "Строки 1 и 2 переставлены; строки 2 и 3 переставлены", "", ""} << "";
    // Step 2 squares 1e20 into a single: steps 0 and 1 are kept.
    QTest::newRow("an overflow in step 2")
        << TextRows{{"1", "1", "1", "1"}, {"1", "1e20", "1", "1"}, {"1", "1e20", "2", "1"}} << QStringList{"", ""}
        << "Ошибка на шаге 2: Floating point overflow.";
    // "00" is no "0", so nothing is exchanged, and the pivot is zero: 0 / 0 in the back
    // substitution, after every step.
    QTest::newRow("the pivot \"00\"") << TextRows{{"00", "1", "2"}, {"3", "4", "5"}} << QStringList{"", ""}
                                      << "Ошибка при обратной подстановке: Invalid floating point operation.";
    QTest::newRow("no solutions") << TextRows{{"-1", "1", "1"}, {"1", "-1", "1"}} << QStringList{"", ""}
                                  << "Система не имеет решений";
    // The message quotes the cell whole; the line keeps its first and last 2048 characters.
    const std::string longText(5000, 'x');
    const std::string message = "'" + longText + "' is not a valid floating point value.";
    const std::string cut = message.substr(0, 2048) + " … [" + std::to_string(message.size() - 4096) +
                            " characters left out] … " + message.substr(message.size() - 2048);
    QTest::newRow("a long message") << TextRows{{"1", "1", "2"}, {"1", longText, "3"}} << QStringList{""}
                                    << QStringLiteral("Ошибка на шаге 1: ") + QString::fromStdString(cut);
}

// Step after step with Alt+Right: the texts of the grid against the printout, a cell
// marked exactly when its text differs from the step before's, the caption and lines.
void StepsViewTest::eachStepAsKventoSolvePrintsIt() {
    QFETCH(TextRows, rows);
    QFETCH(QStringList, exchanges);
    QFETCH(QString, ending);
    const Printed printed = PrintedSteps(rows);
    QCOMPARE(printed.steps.size(), static_cast<std::size_t>(exchanges.size()));
    if (ending.startsWith(QStringLiteral("Ошибка"))) QVERIFY(ending.endsWith(QStringLiteral(": ") + printed.error));

    StepsFixture window;
    QVERIFY(window.SolveAndOpen(rows));
    const int n = static_cast<int>(rows.size());
    QCOMPARE(window.model().rowCount(), n);
    QCOMPARE(window.model().columnCount(), n + 1);
    for (int k = 0; k < exchanges.size(); ++k) {
        if (k > 0) PressKey(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(window.model().ShownStep(), k);
        QCOMPARE(window.Caption(), k == 0 ? QStringLiteral("Исходная матрица") : QStringLiteral("Шаг %1 из %2").arg(k).arg(n - 1));
        const TextRows& block = printed.steps[static_cast<std::size_t>(k)];
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n + 1; ++c) {
                const std::string& text = block[r - 1][c - 1];
                // As much of it as a grid draws.
                QCOMPARE(window.Text(c, r), kvento::DrawnCellText(text));
                const bool changed = k > 0 && printed.steps[static_cast<std::size_t>(k - 1)][r - 1][c - 1] != text;
                if (window.Marked(c, r) != changed)
                    QFAIL(qPrintable(QStringLiteral("cell (%1, %2) at step %3 %4").arg(c).arg(r).arg(k).arg(
                        changed ? "not marked" : "marked")));
            }
        QCOMPARE(window.ExchangesLine(), exchanges[k]);
        QCOMPARE(window.EndingLine(), ending);
    }
    // The last step kept is the last one shown.
    PressKey(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window.model().ShownStep(), static_cast<int>(exchanges.size()) - 1);
}

void StepsViewTest::changedCellsOnALightYellowGround() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    PressKey(Qt::Key_Right, Qt::AltModifier);
    QTableView& grid = *window.steps().Grid;
    grid.setCurrentIndex(window.model().index(0, 0));
    // Step 1 rewrote row 2; row 1, away from the current cell, stays on the grid's ground.
    const QImage image = grid.viewport()->grab().toImage();
    const auto ground = [&](int column, int row) {
        const QRect cell = grid.visualRect(window.model().index(row - 1, column - 1));
        return image.pixelColor(cell.right() - 3, cell.center().y());
    };
    QCOMPARE(ground(2, 2), kvento::kLightYellow);
    QCOMPARE(ground(3, 2), kvento::kLightYellow);
    QCOMPARE(ground(2, 1), kvento::InactiveBorder(QApplication::palette()));
    QCOMPARE(ground(3, 1), kvento::InactiveBorder(QApplication::palette()));
}

// Qt's own checks of a model, over every step of a record.
void StepsViewTest::modelHoldsToTheRules() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen({{"0", "0", "1", "1"}, {"1", "0", "0", "1"}, {"0", "1", "1", "2"}}));
    QAbstractItemModelTester tester(&window.steps().Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int k = 0; k <= 2; ++k) window.steps().ShowStep(k);
    QCOMPARE(window.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("X1"));
    QCOMPARE(window.model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("X3"));
    QCOMPARE(window.model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Сумма"));
    QCOMPARE(window.model().headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("3"));
    // Read-only: never editable.
    QVERIFY(!(window.model().flags(window.model().index(0, 0)) & Qt::ItemIsEditable));
    window.form1->BitBtn1Click();
}

void StepsViewTest::movingSendsDataChangedAndANewRecordOneReset() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    QSignalSpy resets(&window.steps().Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(&window.steps().Model(), &QAbstractItemModel::dataChanged);
    PressKey(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toModelIndex(), window.model().index(0, 0));
    QCOMPARE(changes[0][1].toModelIndex(), window.model().index(1, 2));
    // At an end, nothing moves and nothing is announced.
    PressKey(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(changes.size(), 1);

    QVERIFY(window.ActivateMainWindow());
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(changes.size(), 1);
}

// While the solve's message box is shown, inside the handler, the view still shows the
// record before; it takes the new one when the handler returns.
void StepsViewTest::newSolveReplacesTheRecordWhenItsHandlerReturns() {
    WatchingBoxes boxes;
    StepsFixture window([&boxes](kvento::MessageBoxes&) { return std::make_unique<TForm1>(boxes); });
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    const kvento::StepRecord* before = window.model().Record();
    QSignalSpy resets(&window.steps().Model(), &QAbstractItemModel::modelReset);
    int checked = 0;
    boxes.whileShown = [&] {
        QCOMPARE(window.model().Record(), before);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(window.Text(1, 2), QStringLiteral("1"));
        ++checked;
    };
    // 4 2 11 under 2 1 5: step 1 leaves 0 0 -2.
    window.form1->Grids().source.SetCell(1, 2, "4");
    window.form1->Grids().source.SetCell(2, 2, "2");
    window.form1->Grids().source.SetCell(3, 2, "11");
    window.form1->BitBtn2Click();
    QCOMPARE(checked, 1);
    QCOMPARE(boxes.messages, QStringList{"Система не имеет решений"});
    QCOMPARE(resets.size(), 1);
    QVERIFY(window.model().Record() != before);
    QCOMPARE(window.Text(1, 2), QStringLiteral("4"));
    QCOMPARE(window.EndingLine(), QStringLiteral("Система не имеет решений"));
    QVERIFY(window.steps().isVisible());
}

// Arrows, Home and End move the current cell, not the step; Ctrl+C copies the step shown.
void StepsViewTest::gridKeepsItsKeys() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    QTableView& grid = *window.steps().Grid;
    QCOMPARE(QApplication::focusWidget(), &grid);
    QCOMPARE(grid.currentIndex(), window.model().index(0, 0));
    PressKey(Qt::Key_Right);
    QCOMPARE(grid.currentIndex(), window.model().index(0, 1));
    PressKey(Qt::Key_Down);
    QCOMPARE(grid.currentIndex(), window.model().index(1, 1));
    PressKey(Qt::Key_End);
    QCOMPARE(grid.currentIndex().column(), 2);
    PressKey(Qt::Key_Home);
    QCOMPARE(grid.currentIndex().column(), 0);
    PressKey(Qt::Key_Left);
    QCOMPARE(window.model().ShownStep(), 0);

    PressKey(Qt::Key_Right, Qt::AltModifier);
    grid.selectionModel()->select(QItemSelection(window.model().index(0, 0), window.model().index(1, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t1\t5\n0\t-5\t-15\n"));
    QCOMPARE(window.model().ShownStep(), 1);
}

void StepsViewTest::stepKeysFromAnywhereInTheView() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen({{"1", "1", "1", "3"}, {"1", "2", "1", "4"}, {"1", "1", "2", "4"}}));
    for (QWidget* control : std::initializer_list<QWidget*>{window.steps().Grid, window.steps().Ending}) {
        control->setFocus();
        PressKey(Qt::Key_End, Qt::AltModifier);
        QCOMPARE(window.model().ShownStep(), 2);
        PressKey(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(window.model().ShownStep(), 1);
        PressKey(Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(window.model().ShownStep(), 0);
        PressKey(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(window.model().ShownStep(), 1);
        window.steps().ShowStep(0);
    }
    // The buttons do the same, and stand disabled at the ends.
    QVERIFY(!window.steps().Back->isEnabled());
    QTest::mouseClick(window.steps().Forward, Qt::LeftButton);
    QCOMPARE(window.model().ShownStep(), 1);
    QTest::mouseClick(window.steps().Forward, Qt::LeftButton);
    QCOMPARE(window.model().ShownStep(), 2);
    QVERIFY(!window.steps().Forward->isEnabled());
    QTest::mouseClick(window.steps().Back, Qt::LeftButton);
    QCOMPARE(window.model().ShownStep(), 1);
}

// The keys move the step, not the focus; at an end the focus goes to the other button.
void StepsViewTest::plainKeysOnTheButtons() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen({{"1", "1", "1", "3"}, {"1", "2", "1", "4"}, {"1", "1", "2", "4"}}));
    window.steps().Forward->setFocus();
    PressKey(Qt::Key_Right);
    QCOMPARE(window.model().ShownStep(), 1);
    QCOMPARE(QApplication::focusWidget(), window.steps().Forward);
    PressKey(Qt::Key_Right);
    QCOMPARE(window.model().ShownStep(), 2);
    QCOMPARE(QApplication::focusWidget(), window.steps().Back);
    PressKey(Qt::Key_Left);
    QCOMPARE(window.model().ShownStep(), 1);
    PressKey(Qt::Key_Home);
    QCOMPARE(window.model().ShownStep(), 0);
    QCOMPARE(QApplication::focusWidget(), window.steps().Forward);
    PressKey(Qt::Key_End);
    QCOMPARE(window.model().ShownStep(), 2);
}

// The view closes; the main window stays, and its own Esc rule is not run.
void StepsViewTest::escClosesTheViewOnly() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    for (QWidget* control : std::initializer_list<QWidget*>{window.steps().Grid, window.steps().Forward}) {
        window.steps().Open();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window.steps(); }));
        control->setFocus();
        PressKey(Qt::Key_Escape);
        QVERIFY(!window.steps().isVisible());
        QVERIFY(window.form1->isVisible());
    }
    // The record stays, to be shown again.
    QVERIFY(window.OpenWithF3());
    QCOMPARE(window.Text(3, 2), QStringLiteral("10"));
}

void StepsViewTest::editsLeaveTheViewAlone() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    window.form1->Grids().source.SetCell(1, 1, "7");
    window.form1->Grids().working.SetCell(1, 1, "8");
    QCoreApplication::processEvents();
    QCOMPARE(window.Text(1, 1), QStringLiteral("2"));
    window.steps().ShowStep(1);
    QCOMPARE(window.Text(1, 2), QStringLiteral("0"));
}

void StepsViewTest::setUpEmptiesTheRecordAndClosesTheView() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    QVERIFY(window.ActivateMainWindow());
    QTest::mouseClick(window.form1->BitBtn1, Qt::LeftButton);
    QVERIFY(!window.steps().isVisible());
    QCOMPARE(window.model().Record(), nullptr);
    QCOMPARE(window.model().rowCount(), 0);
    QVERIFY(!window.form1->ShowStepsAction()->isEnabled());
    window.PressF3();
    QVERIFY(!window.steps().isVisible());
}

void StepsViewTest::enabledOnceASolveIsRecordedOrTooLarge() {
    StepsFixture window;
    QVERIFY(window.Show());
    QVERIFY(!window.form1->ShowStepsAction()->isEnabled());
    window.PressF3();
    QVERIFY(!window.steps().isVisible());

    // 199 unknowns take more places than the bound; the solve then fails on an empty cell.
    window.SetUp(QStringLiteral("199"));
    QVERIFY(!window.form1->ShowStepsAction()->isEnabled());
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(window.form1->ShowStepsAction()->isEnabled());
    QVERIFY(window.OpenWithF3());
    QCOMPARE(window.EndingLine(), QStringLiteral("Система слишком велика: шаги не сохранены"));
    QCOMPARE(window.model().rowCount(), 0);
    QCOMPARE(window.Caption(), QString());
    QVERIFY(!window.steps().Back->isEnabled());
    QVERIFY(!window.steps().Forward->isEnabled());

    // 198 are recorded, as far as the solve came: the copy, then the empty cell.
    QVERIFY(window.ActivateMainWindow());
    window.SetUp(QStringLiteral("198"));
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    QVERIFY(window.OpenWithF3());
    QCOMPARE(window.model().rowCount(), 198);
    QCOMPARE(window.EndingLine(), QStringLiteral("Ошибка на шаге 1: '' is not a valid floating point value."));
}

void StepsViewTest::menuEntryOpensTheView() {
    StepsFixture window;
    QVERIFY(window.Show());
    window.Solve(kReadmeExample);
    kvento::GridMenu& menu = window.form1->StringGrid1->ContextMenu();
    QCOMPARE(menu.actions().back(), window.form1->ShowStepsAction());
    QVERIFY(menu.actions()[menu.actions().size() - 2]->isSeparator());
    window.form1->ShowStepsAction()->trigger();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window.steps(); }));
    QCOMPARE(window.Text(3, 1), QStringLiteral("5"));
}

// A window of its own, owned by the main window and transient for it, not modal: the
// main window takes input while it is shown; disabled with the main window while the
// About dialog is shown; closed with the main window.
void StepsViewTest::windowOfTheMainWindow() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    StepsWindow& steps = window.steps();
    QCOMPARE(steps.windowTitle(), QStringLiteral("Шаги решения"));
    // A window, of the dialog's type: X11 is told of a transient parent only for that.
    QVERIFY(steps.isWindow());
    QCOMPARE(steps.windowType(), Qt::Dialog);
    QCOMPARE(steps.parentWidget(), window.form1.get());
    QCOMPARE(steps.windowHandle()->transientParent(), window.form1->windowHandle());
    QCOMPARE(steps.windowModality(), Qt::NonModal);
    QVERIFY(steps.minimumSize() != steps.maximumSize());

    QVERIFY(window.ActivateMainWindow());
    window.form1->Edit1->setFocus();
    window.form1->Edit1->selectAll();
    kvento::test::TypeText(QStringLiteral("3"));
    QCOMPARE(window.form1->Edit1->text(), QStringLiteral("3"));
    QVERIFY(steps.isVisible());

    QTest::mouseClick(window.form1->Button1, Qt::LeftButton);
    QVERIFY(!steps.isEnabled());
    window.form2->Button1Click();
    QVERIFY(steps.isEnabled());

    window.form1->close();
    QVERIFY(!steps.isVisible());
}

void StepsViewTest::namesAndLook() {
    StepsFixture window;
    QVERIFY(window.SolveAndOpen(kReadmeExample));
    StepsWindow& steps = window.steps();
    for (QWidget* control : std::initializer_list<QWidget*>{steps.Caption, steps.Grid, steps.Exchanges, steps.Ending,
                                                            steps.Back, steps.Forward})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    QCOMPARE(steps.Caption->accessibleName(), QStringLiteral("Исходная матрица"));
    QCOMPARE(steps.Back->accessibleName(), QStringLiteral("Назад"));
    QCOMPARE(steps.Forward->accessibleName(), QStringLiteral("Вперёд"));
    QCOMPARE(steps.font(), kvento::WindowFont());
    QCOMPARE(steps.Grid->font(), kvento::GridFont());
    QCOMPARE(steps.Grid->horizontalHeader()->sectionSize(0), kvento::kDefaultColWidth);
    QCOMPARE(steps.Grid->verticalHeader()->sectionSize(0), kvento::kDefaultRowHeight);
}

QTEST_MAIN(StepsViewTest)
#include "StepsViewTest.moc"
