// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard rules of the main window: Enter, Esc, the accelerator of "Ввести", Tab
// and the arrows on buttons.

#include <QScrollArea>
#include <QTimer>
#include <QScrollBar>
#include <QTest>

#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::PressKey;
using kvento::test::TypeText;

namespace {

// Finds a control by its object name, which lets data rows name controls as text. An unknown name
// gives null, and callers use the result unchecked, so a row must name an existing control.
QWidget* Control(TForm1& form, const QString& name) { return form.findChild<QWidget*>(name); }

// Alt+В or В alone, as a Russian keyboard sends it.
void PressVe(QWidget* widget, Qt::KeyboardModifiers modifiers) {
    // Qt's key code for a letter is the Unicode value of its capital, here U+0412, while the text
    // is the small letter that a field would insert.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(0x0412), QStringLiteral("в"), modifiers);
}

}  // namespace

// Each test builds its own window, so no size, text or focus carries over from one test to the
// next.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void enterInEdit1DoesNothingBeforeTheFirstSetUp();
    void enterInEdit1SolvesAfterASetUpAndSetsNothingUp();
    void enterOrSpacePressesTheFocusedButton_data();
    void enterOrSpacePressesTheFocusedButton();
    void escEndsTheProgram_data();
    void escEndsTheProgram();
    void escInAnOpenCellEditorDoesNothing();
    void escEndsTheRunningMessageLoop();
    void altVeSetsUp_data();
    void altVeSetsUp();
    void veAloneTypesInTheSizeField();
    void tabVisitsTheShownControlsInOrder_data();
    void tabVisitsTheShownControlsInOrder();
    void arrowsOnAButtonMoveTheFocus_data();
    void arrowsOnAButtonMoveTheFocus();
    void restoredWindowScrollsToTheControls();
};

void KeyboardTest::enterInEdit1DoesNothingBeforeTheFirstSetUp() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->Edit1->setFocus();
    TypeText("2");
    PressKey(Qt::Key_Return);
    QVERIFY(!window.form1->StringGrid3->isVisible());
    QVERIFY(!window.form1->StringGrid1->isVisible());
    // Nine columns is the state before any set-up; setting up the typed 2 would have made it four.
    QCOMPARE(window.form1->Grids().source.ColCount(), 9);
    QVERIFY(window.boxes.errors.isEmpty());
}

void KeyboardTest::enterInEdit1SolvesAfterASetUpAndSetsNothingUp() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("1");
    // The single equation 4x = 8, whose solution 2 is looked for in the results grid below.
    window.TypeRow(1, {"4", "8"});
    window.form1->Edit1->setFocus();
    // With everything selected, the 3 replaces the field's text instead of being added to it.
    window.form1->Edit1->selectAll();
    TypeText("3");
    PressKey(Qt::Key_Return);
    // A set-up for n gives n + 2 columns. Three means the grid is still that of n = 1; setting up
    // the 3 would have made it five.
    QCOMPARE(window.form1->Grids().source.ColCount(), 3);
    QCOMPARE(window.Cell(window.form1->Grids().results, 1, 1), QStringLiteral("2"));
    QVERIFY(window.form1->StringGrid1->isVisible());
}

void KeyboardTest::enterOrSpacePressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Enter on Ввести") << int(Qt::Key_Return) << "BitBtn1";
    QTest::newRow("Space on Ввести") << int(Qt::Key_Space) << "BitBtn1";
    QTest::newRow("Enter on О программе") << int(Qt::Key_Return) << "Button1";
    QTest::newRow("Space on О программе") << int(Qt::Key_Space) << "Button1";
}

// After a set-up the solve button is the default one; a focused button still takes
// Enter for itself.
void KeyboardTest::enterOrSpacePressesTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(QString, button);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("1");
    // A solvable system, so if the default button took the key, the solve would succeed and show
    // StringGrid1.
    window.TypeRow(1, {"4", "8"});
    // Differs from the size already set up, so that a press of BitBtn1 can be told from no press
    // by the column count.
    window.form1->Edit1->setText("2");
    Control(*window.form1, button)->setFocus();
    PressKey(Qt::Key(key));
    QVERIFY(!window.form1->StringGrid1->isVisible());  // no solve
    // BitBtn1 sets up n = 2, which gives 2 + 2 = 4 columns; Button1 leaves the 1 + 2 = 3 of the
    // first set-up.
    QCOMPARE(window.form1->Grids().source.ColCount(), button == "BitBtn1" ? 4 : 3);
    QCOMPARE(window.form2->isVisible(), button == "Button1");
}

void KeyboardTest::escEndsTheProgram_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the size field") << "Edit1";
    QTest::newRow("from a button") << "Button1";
    QTest::newRow("from a grid with its editor closed") << "StringGrid3";
}

void KeyboardTest::escEndsTheProgram() {
    QFETCH(QString, focus);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    Control(*window.form1, focus)->setFocus();
    // Confirms that the focus really arrived, since otherwise Esc would be tried from some other
    // control than the row names.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    PressKey(Qt::Key_Escape);
    // No message loop runs in this test, so the end is seen by the window closing; the exit code
    // is checked in escEndsTheRunningMessageLoop.
    QVERIFY(!window.form1->isVisible());
}

void KeyboardTest::escInAnOpenCellEditorDoesNothing() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.form1->StringGrid3->setFocus();
    // The typed character opens the editor, which is what changes the meaning of Esc compared with
    // a grid whose editor is closed.
    TypeText("7");
    QVERIFY(window.form1->StringGrid3->OpenEditor() != nullptr);
    PressKey(Qt::Key_Escape);
    QVERIFY(window.form1->isVisible());
    QVERIFY(window.form1->StringGrid3->OpenEditor() != nullptr);
    // Esc does not cancel either: the 7 was stored when typed and stays.
    QCOMPARE(window.Cell(window.form1->Grids().source, 1, 1), QStringLiteral("7"));
}

// The end of the program itself: Esc ends the message loop with exit code 0.
void KeyboardTest::escEndsTheRunningMessageLoop() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    // Queued for the first turn of the loop, because exec() below blocks and an Esc sent before it
    // would find no loop to end.
    QTimer::singleShot(0, [&] { QTest::keyClick(window.form1->Edit1, Qt::Key_Escape); });
    // Should the loop not end, this ends it with a code that fails the test.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // Twenty seconds. The timer is local, so it is destroyed with the test and cannot end a later
    // loop.
    guard.start(20000);
    QCOMPARE(QApplication::exec(), 0);
}

void KeyboardTest::altVeSetsUp_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("withAlt");
    QTest::newRow("Alt+В in the size field") << "Edit1" << true;
    QTest::newRow("Alt+В in a grid") << "StringGrid3" << true;
    QTest::newRow("Alt+В on the exit button") << "BitBtn4" << true;
    QTest::newRow("В alone on a button") << "Button1" << false;
}

void KeyboardTest::altVeSetsUp() {
    QFETCH(QString, focus);
    QFETCH(bool, withAlt);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    // Typed size 3 against the 2 already set up: the count goes from 4 to 5 columns only if the
    // button acts on the new text.
    window.form1->Edit1->setText("3");
    Control(*window.form1, focus)->setFocus();
    // Sent to the widget that holds the focus, as a real key press would be.
    PressVe(QApplication::focusWidget(), withAlt ? Qt::AltModifier : Qt::NoModifier);
    // An accelerator presses its button visibly: the click follows the press.
    QTRY_COMPARE(window.form1->Grids().source.ColCount(), 5);
    // Matters most for the row on the exit button: the accelerator must press BitBtn1, not the
    // button that has the focus.
    QVERIFY(window.form1->isVisible());
}

void KeyboardTest::veAloneTypesInTheSizeField() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->Edit1->setFocus();
    PressVe(window.form1->Edit1, Qt::NoModifier);
    // Without Alt, a text field keeps the letter as input, whereas on a button the same letter
    // sets up, as the last row of altVeSetsUp_data shows.
    QCOMPARE(window.form1->Edit1->text(), QStringLiteral("в"));
    QVERIFY(!window.form1->StringGrid3->isVisible());
}

void KeyboardTest::tabVisitsTheShownControlsInOrder_data() {
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<QStringList>("order");
    // Edit1 stands at both ends because the order is a ring: the last Tab must come back to where
    // it began. Controls not yet shown are passed over.
    QTest::newRow("at start") << false << QStringList{"Edit1", "BitBtn1", "BitBtn4", "Button1", "Edit1"};
    QTest::newRow("after a set-up") << true
                                    << QStringList{"Edit1",   "BitBtn1",     "BitBtn2", "StringGrid2",
                                                   "BitBtn4", "StringGrid3", "Button1", "Edit1"};
}

void KeyboardTest::tabVisitsTheShownControlsInOrder() {
    QFETCH(bool, setUp);
    QFETCH(QStringList, order);
    MainWindowFixture window;
    QVERIFY(window.Show());
    if (setUp) window.SetUp("2");
    window.form1->Edit1->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // One press fewer than there are names, as the starting control is already in the list.
    for (int i = 1; i < order.size(); ++i) {
        PressKey(Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, order);
    QStringList back{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        // Walking backwards visits the controls in reverse, so prepending makes the list read
        // forwards and lets it be compared with the same order.
        back.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(back, order);
}

void KeyboardTest::arrowsOnAButtonMoveTheFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("next");
    // Without a set-up the next shown control after BitBtn1 is BitBtn4, the same one Tab reaches
    // in the row "at start".
    QTest::newRow("Right") << int(Qt::Key_Right) << "BitBtn4";
    QTest::newRow("Down") << int(Qt::Key_Down) << "BitBtn4";
    QTest::newRow("Left") << int(Qt::Key_Left) << "Edit1";
    QTest::newRow("Up") << int(Qt::Key_Up) << "Edit1";
}

void KeyboardTest::arrowsOnAButtonMoveTheFocus() {
    QFETCH(int, key);
    QFETCH(QString, next);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->BitBtn1->setFocus();
    PressKey(Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
}

void KeyboardTest::restoredWindowScrollsToTheControls() {
    MainWindowFixture window;
    window.form1->show();
    // 600 is narrower than the 856 pixels the controls need, which forces the horizontal scroll
    // bar to appear.
    window.form1->resize(600, 800);
    // The scroll bar's range depends on the viewport's final size, so the window has to be on
    // screen before it is read.
    QVERIFY(QTest::qWaitForWindowExposed(window.form1.get()));
    auto* scrollArea = window.form1->findChild<QScrollArea*>();
    QVERIFY(scrollArea->horizontalScrollBar()->isVisible());
    // The range is the part that does not fit: with a viewport 600 wide it would be 856 - 600 =
    // 256, enough to bring the right edge into view.
    QCOMPARE(scrollArea->horizontalScrollBar()->maximum(), 856 - scrollArea->viewport()->width());
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
