// The error box: the final-period rule, what stays after an error, plain text, and the
// real boxes answered by their keys.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cfenv>
#include <cstdint>
#include <functional>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::RecordingMessageBoxes;

namespace {

// Runs check on the modal box once it is up, then closes it with key (or its button).
void AnswerModalBox(const std::function<void(QMessageBox&)>& check, int key = 0) {
    QTimer::singleShot(0, [check, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QFAIL("no modal box is up");
            return;
        }
        check(*box);
        if (key == 0) {
            box->buttons().front()->click();
        } else {
            // The OK button has the focus once the box is active.
            QTest::keyClick(box->defaultButton(), Qt::Key(key));
        }
    });
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void finalPeriodRule_data();
    void finalPeriodRule();
    void errorInASolveEndsItAndTheProgramGoesOn();
    void everyKindOfErrorReachesTheBox_data();
    void everyKindOfErrorReachesTheBox();
    void arithmeticEnvironmentIsSetAgainAfterAnError();
    void errorBoxShowsMarkupAsPlainText();
    void messageBoxClosesByItsKeys_data();
    void messageBoxClosesByItsKeys();
    void applicationTitleRule_data();
    void applicationTitleRule();
};

void ErrorBoxTest::finalPeriodRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a letter gets a period") << "Grid too large for operation" << "Grid too large for operation.";
    QTest::newRow("a digit gets a period") << "List index out of bounds (-1" << "List index out of bounds (-1.";
    QTest::newRow("a colon is above the period") << "Value:" << "Value:.";
    QTest::newRow("a question mark is above it") << "Why?" << "Why?.";
    QTest::newRow("a Cyrillic letter counts as above") << "Ошибка" << "Ошибка.";
    QTest::newRow("a period stays alone") << "Done." << "Done.";
    QTest::newRow("an exclamation mark is below") << "Stop!" << "Stop!";
    QTest::newRow("a parenthesis is below") << "List index out of bounds (-1)" << "List index out of bounds (-1)";
    QTest::newRow("a quote is below") << "'abc'" << "'abc'";
    QTest::newRow("a space is below") << "trailing " << "trailing ";
    QTest::newRow("an empty message stays empty") << "" << "";
}

void ErrorBoxTest::finalPeriodRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(kvento::ErrorBoxText(message.toStdString()), shown);
}

void ErrorBoxTest::errorInASolveEndsItAndTheProgramGoesOn() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.TypeRow(1, {"2", "1", "5"});
    window.TypeRow(2, {"1", "x", "10"});
    TForm1& form = *window.form1;
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);

    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(window.boxes.errors.front().endsWith(QLatin1Char('.')));
    QVERIFY(!window.boxes.errors.front().endsWith(QStringLiteral("..")));
    // Nothing is rolled back: the gauge and "Думаю" stay shown, the copy stays made.
    QVERIFY(form.CGauge1->isVisible());
    QVERIFY(form.Label2->isVisible());
    QVERIFY(form.StringGrid1->isVisible());
    QCOMPARE(window.Cell(form.WorkingGrid(), 1, 1), QStringLiteral("2"));

    window.TypeRow(2, {"1", "3", "10"});
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(!form.CGauge1->isVisible());
    QVERIFY(!form.Label2->isVisible());
    QCOMPARE(window.Cell(form.ResultsGrid(), 2, 1), QStringLiteral("3"));
}

void ErrorBoxTest::everyKindOfErrorReachesTheBox_data() {
    QTest::addColumn<QString>("unknowns");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a size field that is no integer")
        << "два" << QList<QStringList>() << "'два' is not a valid integer value.";
    QTest::newRow("a grid beyond its limit") << "200000000" << QList<QStringList>() << "Grid too large for operation.";
    QTest::newRow("a cell that is no number")
        << "1" << QList<QStringList>{{"1", "1,5"}} << "'1,5' is not a valid floating point value.";
    // The products are held as single: 1e60 is beyond its range.
    QTest::newRow("an overflow") << "2" << QList<QStringList>{{"1e30", "1", "1"}, {"1e30", "2", "1"}}
                                 << "Floating point overflow.";
}

void ErrorBoxTest::everyKindOfErrorReachesTheBox() {
    QFETCH(QString, unknowns);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, shown);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp(unknowns);
    if (!rows.isEmpty()) {
        for (int i = 0; i < rows.size(); ++i) window.TypeRow(i + 1, rows[i]);
        QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    }
    QCOMPARE(window.boxes.errors, QStringList{shown});
    QVERIFY(window.form1->isVisible());
}

namespace {

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace

// A handler that fails may leave the arithmetic unit in any state: the next one must
// find the program's environment again.
void ErrorBoxTest::arithmeticEnvironmentIsSetAgainAfterAnError() {
    RecordingMessageBoxes boxes;
    kvento::SetArithmeticEnvironment();
    const std::uint16_t programWord = X87ControlWord();
    const bool ended = kvento::ShowErrorsOf(boxes, [] {
        const std::uint16_t doublePrecisionRoundingDown = 0x067F;
        asm volatile("fldcw %0" : : "m"(doublePrecisionRoundingDown));
        std::feraiseexcept(FE_OVERFLOW);
        throw kvento::EOverflow();
    });
    QVERIFY(!ended);
    QCOMPARE(boxes.errors, QStringList{"Floating point overflow."});
    QCOMPARE(X87ControlWord(), programWord);
    QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

void ErrorBoxTest::errorBoxShowsMarkupAsPlainText() {
    kvento::SystemMessageBoxes boxes;
    const QString markup = QStringLiteral("<b>x</b> <img src=\"y.png\">");
    QString seenText;
    Qt::TextFormat seenFormat = Qt::AutoText;
    QString seenCaption;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    AnswerModalBox([&](QMessageBox& box) {
        seenText = box.text();
        seenFormat = box.textFormat();
        seenCaption = box.windowTitle();
        seenIcon = box.icon();
    });
    kvento::ShowErrorsOf(boxes, [&] { throw kvento::EConvertError("'" + markup.toStdString() + "' is not a number"); });
    QCOMPARE(seenText, QStringLiteral("'%1' is not a number.").arg(markup));
    QCOMPARE(seenFormat, Qt::PlainText);
    QCOMPARE(seenCaption, kvento::ApplicationTitle());
    QCOMPARE(seenIcon, QMessageBox::Critical);
}

void ErrorBoxTest::messageBoxClosesByItsKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void ErrorBoxTest::messageBoxClosesByItsKeys() {
    QFETCH(int, key);
    kvento::SystemMessageBoxes boxes;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::Critical;
    AnswerModalBox(
        [&](QMessageBox& box) {
            buttons = static_cast<int>(box.buttons().size());
            icon = box.icon();
        },
        key);
    // Returns only once the box has been closed.
    boxes.ShowMessage(QStringLiteral("Система не имеет решений"));
    QCOMPARE(buttons, 1);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ErrorBoxTest::applicationTitleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("the installed program") << "/usr/bin/Kvento" << "Kvento";
    QTest::newRow("capitals after the first are lowered") << "/opt/KVENTO" << "Kvento";
    QTest::newRow("cut at the first dot") << "/home/u/Kvento.run.old" << "Kvento";
    QTest::newRow("the first character is kept as it is") << "build/kvento" << "kvento";
    QTest::newRow("no folder") << "KvEnTo" << "Kvento";
}

void ErrorBoxTest::applicationTitleRule() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(kvento::TitleFromExecutablePath(path), title);
}

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
