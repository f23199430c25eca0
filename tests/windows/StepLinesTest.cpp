// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the view of the steps: what each step did to each row, for the systems of
// the shared table, the texts cut as messages are; the text area reached and copied from
// the keyboard.

#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "CutTexts.h"
#include "MainWindowFixture.h"
#include "StepLineCases.h"
#include "StepLinesView.h"
#include "StepsModel.h"
#include "StepsWindow.h"
#include "TabSeparated.h"

using kvento::TextRows;
using kvento::test::PressKey;

namespace {

struct LinesFixture : kvento::test::MainWindowFixture {
    kvento::StepsWindow& steps() const { return form1->Steps(); }

    // Set up, pasted, solved, and the view opened with the keyboard in its grid.
    bool SolveAndOpen(const TextRows& rows) {
        if (!Show()) return false;
        SetUp(QString::number(rows.size()));
        form1->PasteIntoSourceGrid(rows);
        QTest::mouseClick(form1->BitBtn2, Qt::LeftButton);
        steps().Open();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &steps(); })) return false;
        steps().Grid->setFocus();
        return QApplication::focusWidget() == steps().Grid;
    }
    QString Lines() const { return steps().Lines->toPlainText(); }
};

QString Joined(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) joined << QString::fromStdString(line);
    return joined.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(TextRows)

class StepLinesTest : public QObject {
    Q_OBJECT

private slots:
    void eachStepsLines_data();
    void eachStepsLines();
    void longTextsAreCut();
    void reachedAndCopiedFromTheKeyboard();
    void manyLinesScroll();
};

void StepLinesTest::eachStepsLines_data() {
    QTest::addColumn<int>("index");
    const auto& cases = kvento::test::StepLinesCases();
    for (std::size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << static_cast<int>(i);
}

// Step after step: the lines of the step shown, and after the last step completed those
// of the step an error stopped; the exchanges stay on their own line.
void StepLinesTest::eachStepsLines() {
    QFETCH(int, index);
    const kvento::test::StepLinesCase& expected = kvento::test::StepLinesCases()[static_cast<std::size_t>(index)];
    LinesFixture window;
    QVERIFY(window.SolveAndOpen(expected.rows));
    const int last = static_cast<int>(expected.steps.size());
    QCOMPARE(window.steps().Model().LastStep(), last);
    for (int k = 0; k <= last; ++k) {
        window.steps().ShowStep(k);
        std::vector<std::string> lines;
        if (k > 0) lines = expected.steps[static_cast<std::size_t>(k - 1)].lines;
        if (k == last) lines.insert(lines.end(), expected.failedStep.begin(), expected.failedStep.end());
        QCOMPARE(window.Lines(), Joined(lines));
        QCOMPARE(window.steps().Exchanges->toPlainText(),
                 k > 0 ? QString::fromStdString(expected.steps[static_cast<std::size_t>(k - 1)].exchanges) : QString());
    }
}

// A multiplier of 5008 characters keeps its first and last 2048, in the line and in its note.
void StepLinesTest::longTextsAreCut() {
    const std::string longOne = kvento::test::Repeated("0", 5000) + "16777217";
    LinesFixture window;
    QVERIFY(window.SolveAndOpen({{"3", "1", "1"}, {longOne, "1", "1"}}));
    window.steps().ShowStep(1);
    const std::string cut = kvento::test::Repeated("0", 2048) + kvento::test::Joiner(5008 - 4096) +
                            kvento::test::Repeated("0", 2040) + "16777217";
    QCOMPARE(window.Lines(), QString::fromStdString("Строка 2 = " + cut + " × строка 1 − 3 × строка 2 (множитель " +
                                                    cut + " взят как 16777216)"));
}

// Tab from the grid reaches the lines, which keep their text read-only; Ctrl+C copies
// every line with nothing selected, else the selection; Esc there closes the view.
void StepLinesTest::reachedAndCopiedFromTheKeyboard() {
    LinesFixture window;
    QVERIFY(window.SolveAndOpen({{"1", "1", "1", "3"}, {"0", "1", "1", "2"}, {"2", "1", "1", "4"}}));
    window.steps().ShowStep(1);
    kvento::StepLinesView* lines = window.steps().Lines;
    QCOMPARE(QApplication::focusWidget(), window.steps().Grid);
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lines);
    QVERIFY(lines->isReadOnly());
    const QString all = QStringLiteral("Строка 3 = 2 × строка 1 − 1 × строка 3\nСтрока 2 не изменилась: в столбце 1 у неё 0");
    QCOMPARE(lines->toPlainText(), all);

    QGuiApplication::clipboard()->clear();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), all);
    // Typing changes nothing.
    PressKey(Qt::Key_X);
    QCOMPARE(lines->toPlainText(), all);

    // The first line, selected with the keys.
    PressKey(Qt::Key_Home, Qt::ControlModifier);
    PressKey(Qt::Key_End, Qt::ShiftModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Строка 3 = 2 × строка 1 − 1 × строка 3"));
    // Across the line break: a line break, not a paragraph separator.
    PressKey(Qt::Key_Down, Qt::ShiftModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Строка 3 = 2 × строка 1 − 1 × строка 3\n")));

    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.steps().Back);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), lines);
    PressKey(Qt::Key_Escape);
    QVERIFY(!window.steps().isVisible());
}

// Forty rows below the pivot row: more lines than the area shows, which scrolls.
void StepLinesTest::manyLinesScroll() {
    TextRows rows;
    for (int r = 0; r < 41; ++r) {
        std::vector<std::string> row(42, "0");
        row[static_cast<std::size_t>(r)] = "1";
        row[0] = "1";
        row[41] = "1";
        rows.push_back(row);
    }
    LinesFixture window;
    QVERIFY(window.SolveAndOpen(rows));
    window.steps().ShowStep(1);
    QCOMPARE(window.Lines().count(QLatin1Char('\n')), 39);
    QVERIFY(window.steps().Lines->verticalScrollBar()->maximum() > 0);
    const int heightBefore = window.steps().Lines->height();
    window.steps().ShowStep(2);
    QCOMPARE(window.steps().Lines->height(), heightBefore);
}

QTEST_MAIN(StepLinesTest)
#include "StepLinesTest.moc"
