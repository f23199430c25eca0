// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: the text it shows for a message, what stays after an error, plain text, hostile
// cell texts (a megabyte, NUL and other control bytes, invalid UTF-8), and the real
// boxes answered by their keys.

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cfenv>
#include <cstdint>
#include <functional>

#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::PressKey;
using kvento::test::RecordingMessageBoxes;

namespace {

// Runs check on the modal box once it is up, then closes it with key (or its button).
void AnswerModalBox(const std::function<void(QMessageBox&)>& check, int key = 0) {
    // The timer fires only once an event loop runs, which is the modal box's own loop, so this
    // must be called before the call that opens the box. This function has returned by then; hence
    // check and key are captured by copy. Whatever check itself refers to must live until the box
    // is closed.
    QTimer::singleShot(0, [check, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            // QFAIL leaves only this lambda: the test is marked as failed, but the test function
            // itself runs on.
            QFAIL("no modal box is up");
            return;
        }
        check(*box);
        // 0 stands for "no key": the first button is clicked instead.
        if (key == 0) {
            box->buttons().front()->click();
        } else {
            // The OK button has the focus once the box is active.
            QTest::keyClick(box->defaultButton(), Qt::Key(key));
        }
    });
}

// How a hostile text gets into a cell of the source grid.
enum class Route { Pasted, TypedThroughModel, WrittenIntoGrid };

// A text of exactly one megabyte that is no number, with spaces to wrap at.
QByteArray Megabyte(const QByteArray& pattern) {
    // The extra repeat makes up for the division rounding down, so there is something to cut. For
    // the 6 bytes of "x1 2y " that is 174762 + 1 copies, 1048578 bytes, cut to 1048576.
    QByteArray text = pattern.repeated(static_cast<qsizetype>((1 << 20) / pattern.size() + 1));
    text.truncate(1 << 20);
    return text;
}

// The cell text must come in its shown form, with pictures and replacement characters already in
// it: nothing is converted here.
QString ConversionError(const QString& shownCellText) {
    return QStringLiteral("'%1' is not a valid floating point value.").arg(shownCellText);
}

// Sets up one unknown and puts bytes into its coefficient's cell, with 1 beside it.
void SetUpWithFirstCell(MainWindowFixture& window, Route route, const QByteArray& bytes) {
    // The size comes first, so that the cells written below belong to the grid of one unknown.
    // Cells are addressed by column, then row: (2, 1) is the right-hand side of the first equation
    // and (1, 1) its coefficient.
    window.SetUp("1");
    TForm1& form = *window.form1;
    form.Grids().source.SetCell(2, 1, "1");
    kvento::StringGrid& grid = *form.StringGrid3;
    const QModelIndex cell = grid.Model().IndexOfCell(1, 1);
    switch (route) {
        case Route::Pasted: {
            // The bytes as another program puts them on the clipboard.
            auto* data = new QMimeData;
            // Set as raw bytes: going through a QString would replace invalid UTF-8 before the
            // program ever saw it.
            data->setData(QStringLiteral("text/plain"), bytes);
            // The clipboard takes ownership of data, so it is not deleted here.
            QGuiApplication::clipboard()->setMimeData(data);
            // The focus and the current cell are set before Ctrl+V, so that the paste lands in the
            // coefficient's cell.
            grid.setFocus();
            grid.setCurrentIndex(cell);
            PressKey(Qt::Key_V, Qt::ControlModifier);
            break;
        }
        case Route::TypedThroughModel:
            // The model takes a QString. A NUL byte survives the conversion, because the length of
            // bytes is used, but invalid UTF-8 would already be replaced here, so rows with such
            // bytes take the other two routes.
            grid.model()->setData(cell, QString::fromUtf8(bytes), Qt::EditRole);
            break;
        case Route::WrittenIntoGrid:
            // No QString in between: the std::string carries the bytes as they are, with their
            // length.
            form.Grids().source.SetCell(1, 1, bytes.toStdString());
            break;
    }
}

}  // namespace

// Lets a Route be held in a QVariant, as a test data column needs. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Route)

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot with the suffix _data is called first to
    // fill the table, then its test runs once for each row, so the two names must match.
    void shownErrorText_data();
    void shownErrorText();
    void hostileCellTextReachesTheBoxWhole_data();
    void hostileCellTextReachesTheBoxWhole();
    void longMessageShownWholeInABoxThatFits_data();
    void longMessageShownWholeInABoxThatFits();
    void errorInASolveEndsItAndTheProgramGoesOn();
    void everyKindOfErrorReachesTheBox_data();
    void everyKindOfErrorReachesTheBox();
    void arithmeticEnvironmentIsSetAgainAfterAnError();
    void errorBoxShowsMarkupAsPlainText();
    void messageBoxClosesByItsKeys_data();
    void messageBoxClosesByItsKeys();
    void boxesAreTransientForTheMainWindow_data();
    void boxesAreTransientForTheMainWindow();
    void applicationTitleRule_data();
    void applicationTitleRule();
};

// The final period is ErrorBoxText's, whose rule is tabled with it; the box adds the
// visible form of what the message holds.
void ErrorBoxTest::shownErrorText_data() {
    // The message is kept as bytes, since several rows are not valid UTF-8. Names and types of the
    // columns must match the QFETCH lines of the test.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a period added") << QByteArray("Grid too large for operation")
                                    << QStringLiteral("Grid too large for operation.");
    // The last byte decides: ")" is 0x29, below "." at 0x2E, so nothing is added, while the "n" of
    // the row above is 0x6E and gets its period.
    QTest::newRow("no period added") << QByteArray("List index out of bounds (-1)")
                                     << QStringLiteral("List index out of bounds (-1)");
    // Read with its length: a NUL byte neither ends the text nor vanishes from it.
    QTest::newRow("a NUL byte") << QByteArray("'1") + '\0' + "2' is no number"
                                << QStringLiteral(u"'1\u2400" "2' is no number.");
    // The picture of a control character is U+2400 plus its code: 0x1B becomes U+241B. The "|" at
    // the end lies above the period, so this row does not depend on how a control byte at the end
    // is treated.
    QTest::newRow("control characters get their pictures")
        << QByteArray("\x01\x07\t\n\r\x1b\x1f|") << QStringLiteral(u"\u2401\u2407\u2409\u240A\u240D\u241B\u241F|.");
    // Delete is 0x7F, but its picture is U+2421, outside the "U+2400 plus code" pattern. The
    // literal is split because "b" is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    QTest::newRow("delete gets its picture") << QByteArray("a\x7f" "b") << QStringLiteral(u"a\u2421b.");
    // U+0085 and the other C1 controls have no pictures.
    QTest::newRow("a C1 control") << QByteArray("a\xc2\x85" "b") << QStringLiteral(u"a\uFFFDb.");
    // 0xFF occurs nowhere in valid UTF-8, so it is replaced alone and the "b" after it is kept.
    QTest::newRow("a byte that starts no character") << QByteArray("a\xff" "b") << QStringLiteral(u"a\uFFFDb.");
    // Each byte of it that forms no character counts as one.
    QTest::newRow("a character cut short") << QByteArray("a\xe2\x82" "b") << QStringLiteral(u"a\uFFFD\uFFFDb.");
    // 0x80 can only continue a character, and "a" before it starts none that needs it.
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80" "b") << QStringLiteral(u"a\uFFFDb.");
    // The period rule looks at the last byte as it stands: above "." for 0xFF ...
    QTest::newRow("an invalid last byte is above the period") << QByteArray("a\xff") << QStringLiteral(u"a\uFFFD.");
    // ... and below it for a control byte.
    QTest::newRow("a control last byte is below the period") << QByteArray("a\x01") << QStringLiteral(u"a\u2401");
    // Characters of two, three and four bytes. The last byte of the text is 0x9E, which counts as
    // above the period only when bytes are compared as unsigned values.
    QTest::newRow("valid UTF-8 stays as it is")
        << QByteArray("Ошибка € 𝄞") << QStringLiteral(u"Ошибка € 𝄞.");
    // Neither the tags nor the entity is interpreted or escaped. The last byte, ";", is above the
    // period, so one is added.
    QTest::newRow("markup stays as it is") << QByteArray("<b>x</b>&amp;") << QStringLiteral("<b>x</b>&amp;.");
}

void ErrorBoxTest::shownErrorText() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    // The view is built with an explicit length; from the pointer alone it would end at the first
    // NUL byte.
    QCOMPARE(kvento::ShownErrorText(std::string_view(message.constData(), static_cast<std::size_t>(message.size()))),
             shown);
}

void ErrorBoxTest::hostileCellTextReachesTheBoxWhole_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("shown");
    const QByteArray latin = Megabyte("x1 2y ");
    // One repeat is 14 bytes. The cut to a megabyte leaves 4 bytes of the last one, two whole
    // Cyrillic letters, so no character is split and the expected text holds no replacement
    // character.
    const QByteArray cyrillic = Megabyte("два три ");
    QTest::newRow("a megabyte pasted") << Route::Pasted << latin << ConversionError(QString::fromLatin1(latin));
    QTest::newRow("a megabyte through the model")
        << Route::TypedThroughModel << latin << ConversionError(QString::fromLatin1(latin));
    QTest::newRow("a megabyte of Cyrillic pasted")
        << Route::Pasted << cyrillic << ConversionError(QString::fromUtf8(cyrillic));
    // If the text ended at the NUL byte, the cell would read "1", a valid number, and no error
    // would come up at all.
    QTest::newRow("a NUL byte pasted") << Route::Pasted << QByteArray("1") + '\0' + "5"
                                       << ConversionError(QStringLiteral(u"1\u2400" "5"));
    QTest::newRow("a NUL byte through the model")
        << Route::TypedThroughModel << '\0' + QByteArray("15") + '\0'
        << ConversionError(QStringLiteral(u"\u240015\u2400"));
    // 0xFF and 0xFE are each replaced on their own, which gives two replacement characters and not
    // one for the run.
    QTest::newRow("invalid UTF-8 pasted")
        << Route::Pasted << QByteArray("1\xff\xfe" "5") << ConversionError(QStringLiteral(u"1\uFFFD\uFFFD" "5"));
    // C0 AF is an overlong form and ED A0 80 encodes a surrogate; UTF-8 allows neither. All five
    // bytes are replaced one by one, hence five replacement characters.
    QTest::newRow("invalid UTF-8 in the grid") << Route::WrittenIntoGrid << QByteArray("\xc0\xaf\xed\xa0\x80")
                                               << ConversionError(QString(5, QChar::ReplacementCharacter));
}

void ErrorBoxTest::hostileCellTextReachesTheBoxWhole() {
    QFETCH(Route, route);
    QFETCH(QByteArray, cell);
    QFETCH(QString, shown);
    MainWindowFixture window;
    QVERIFY(window.Show());
    SetUpWithFirstCell(window, route, cell);
    TForm1& form = *window.form1;
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    // The fixture's boxes only record, so the click returns without a box to answer.
    QCOMPARE(window.boxes.errors.size(), 1);
    // The lengths are compared first: a cut text then fails with two numbers before the megabyte
    // texts themselves are compared.
    QCOMPARE(window.boxes.errors.front().size(), shown.size());
    QCOMPARE(window.boxes.errors.front(), shown);

    // The program goes on: the next solve works.
    window.TypeRow(1, {"2", "6"});
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);
    QCOMPARE(window.Cell(form.Grids().results, 1, 1), QStringLiteral("3"));
}

void ErrorBoxTest::longMessageShownWholeInABoxThatFits_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("closed by Enter") << int(Qt::Key_Return);
    QTest::newRow("closed by Space") << int(Qt::Key_Space);
    QTest::newRow("closed by Esc") << int(Qt::Key_Escape);
}

void ErrorBoxTest::longMessageShownWholeInABoxThatFits() {
    QFETCH(int, key);
    // Declared before the window that is given it, and so destroyed after it.
    kvento::SystemMessageBoxes boxes;
    MainWindowFixture window(boxes);
    QVERIFY(window.Show());
    const QByteArray cell = Megabyte("x1 2y ");
    const QString shown = ConversionError(QString::fromLatin1(cell));
    SetUpWithFirstCell(window, Route::Pasted, cell);

    bool answered = false;
    QString caption;
    QString text;
    bool readOnly = false;
    int buttons = 0;
    bool okHasFocus = false;
    bool errorIcon = false;
    QRect frame;
    QRect screen;
    // Queued before the click, because the click does not return while the box is up; the lambda
    // runs inside the box's own event loop. It only collects values: a failing check in here would
    // leave the lambda early, with the box still open and the test stuck.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        answered = true;
        caption = box->windowTitle();
        // If the box has no such text area, text stays empty and the length check below fails.
        if (const auto* area = box->findChild<QPlainTextEdit*>()) {
            text = area->toPlainText();
            readOnly = area->isReadOnly();
        }
        const QList<QPushButton*> found = box->findChildren<QPushButton*>();
        buttons = static_cast<int>(found.size());
        // The count is tested first, since front() must not be called on an empty list.
        okHasFocus = buttons == 1 && box->focusWidget() == found.front() && found.front()->isDefault();
        // The reference icon comes from a message box that is never shown. The pixmaps are
        // compared as images, by their pixels, and one matching label is enough.
        const QImage critical = QMessageBox(QMessageBox::Critical, QString(), QString()).iconPixmap().toImage();
        for (const QLabel* label : box->findChildren<QLabel*>())
            errorIcon = errorIcon || (!label->pixmap().isNull() && label->pixmap().toImage() == critical);
        // Measured while the box is up: its size with the window frame, against the part of the
        // screen that is free for windows.
        frame = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        // This has to come last: the key closes the box, and box must not be used after that.
        QTest::keyClick(box->focusWidget(), Qt::Key(key));
    });
    // Returns only once the box has been closed.
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    // Without this check, a box that never came up would show only as wrong values further down.
    QVERIFY(answered);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(caption, kvento::ApplicationTitle());
    QCOMPARE(text.size(), shown.size());
    QVERIFY(text == shown);
    QVERIFY(readOnly);
    QCOMPARE(buttons, 1);
    QVERIFY(okHasFocus);
    QVERIFY(errorIcon);
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("box %1x%2 on a screen of %3x%4")
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(screen.width())
                                                    .arg(screen.height())));

    // The program goes on. A box that came up again would be closed and counted.
    window.form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.form1.get()));
    window.TypeRow(1, {"2", "6"});
    int unexpectedBoxes = 0;
    // If the solve opens a box, this runs in that box's loop and closes it, so the click below
    // returns. If it opens none, the timer is still pending after the click.
    QTimer::singleShot(0, window.form1.get(), [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++unexpectedBoxes;
            box->close();
        }
    });
    QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    // Lets the pending timer run before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(unexpectedBoxes, 0);
    QCOMPARE(window.Cell(window.form1->Grids().results, 1, 1), QStringLiteral("3"));
}

void ErrorBoxTest::errorInASolveEndsItAndTheProgramGoesOn() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.TypeRow(1, {"2", "1", "5"});
    // The "x" stands in the second equation, so the first one is valid when the solve fails.
    window.TypeRow(2, {"1", "x", "10"});
    TForm1& form = *window.form1;
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);

    // One error and no more: the solve stops at the bad cell. The two checks after it make sure
    // that the text ends in a single period.
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(window.boxes.errors.front().endsWith(QLatin1Char('.')));
    QVERIFY(!window.boxes.errors.front().endsWith(QStringLiteral("..")));
    // Nothing is rolled back: the gauge and "Думаю" stay shown, the copy stays made.
    QVERIFY(form.CGauge1->isVisible());
    QVERIFY(form.Label2->isVisible());
    QVERIFY(form.StringGrid1->isVisible());
    // The working grid already holds the first coefficient, so the copy had begun before the error
    // ended the solve.
    QCOMPARE(window.Cell(form.Grids().working, 1, 1), QStringLiteral("2"));

    // With the cell put right, 2x + y = 5 and x + 3y = 10 give x = 1 and y = 3; column 2 of the
    // results is the second unknown. A solve that succeeds hides the gauge and the label again.
    window.TypeRow(2, {"1", "3", "10"});
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY(!form.CGauge1->isVisible());
    QVERIFY(!form.Label2->isVisible());
    QCOMPARE(window.Cell(form.Grids().results, 2, 1), QStringLiteral("3"));
}

void ErrorBoxTest::everyKindOfErrorReachesTheBox_data() {
    QTest::addColumn<QString>("unknowns");
    // With no rows the error has to come from setting the size alone; with rows, the solve is run
    // as well.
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
        // rows counts from 0 and the equations in the grid from 1, so rows[0] is typed into row 1.
        for (int i = 0; i < rows.size(); ++i) window.TypeRow(i + 1, rows[i]);
        // In the overflow case the cells themselves are readable, as 1e30 fits a single, whose
        // largest value is about 3.4e38. Only the arithmetic of the solve goes beyond it.
        QTest::mouseClick(window.form1->BitBtn2, Qt::LeftButton);
    }
    // Comparing the whole list checks the count and the text together, and fails cleanly when no
    // error was recorded.
    QCOMPARE(window.boxes.errors, QStringList{shown});
    QVERIFY(window.form1->isVisible());
}

namespace {

// Reads the x87 control word, which holds the exception masks, the precision and the rounding
// mode. fnstcw does not wait for pending exceptions, and volatile keeps the second read from being
// replaced by the first.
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
    // Set first, so that the word read next is the program's own and not whatever an earlier test
    // left behind.
    kvento::SetArithmeticEnvironment();
    const std::uint16_t programWord = X87ControlWord();
    const bool ended = kvento::ShowErrorsOf(boxes, [] {
        // Bits 8 and 9 of the word select double precision, bits 10 and 11 rounding down, and the
        // six low bits mask the exceptions.
        const std::uint16_t doublePrecisionRoundingDown = 0x067F;
        asm volatile("fldcw %0" : : "m"(doublePrecisionRoundingDown));
        // Leaves the overflow flag up, which the last check of the test looks for.
        std::feraiseexcept(FE_OVERFLOW);
        throw kvento::EOverflow();
    });
    // False says that the handler was ended by an error. By then the control word must be the
    // program's again and the exception flags must be down.
    QVERIFY(!ended);
    QCOMPARE(boxes.errors, QStringList{"Floating point overflow."});
    QCOMPARE(X87ControlWord(), programWord);
    QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

void ErrorBoxTest::errorBoxShowsMarkupAsPlainText() {
    kvento::SystemMessageBoxes boxes;
    const QString markup = QStringLiteral("<b>x</b> <img src=\"y.png\">");
    QString seenText;
    // The format and the icon start with values other than the expected ones, so that a box whose
    // check never ran cannot pass.
    Qt::TextFormat seenFormat = Qt::AutoText;
    QString seenCaption;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Only queues the check. The locals it refers to stay alive, because ShowErrorsOf below does
    // not return until the box is closed.
    AnswerModalBox([&](QMessageBox& box) {
        seenText = box.text();
        seenFormat = box.textFormat();
        seenCaption = box.windowTitle();
        seenIcon = box.icon();
    });
    kvento::ShowErrorsOf(boxes, [&] { throw kvento::EConvertError("'" + markup.toStdString() + "' is not a number"); });
    QCOMPARE(seenText, QStringLiteral("'%1' is not a number.").arg(markup));
    // The text alone proves little, since text() returns the markup unchanged in any format. Plain
    // text format is what keeps Qt from rendering the tags.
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
    // Starts as the wrong icon, so that NoIcon can only come from the box itself.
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

void ErrorBoxTest::boxesAreTransientForTheMainWindow_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("an error") << true << QStringLiteral("Floating point overflow.");
    QTest::newRow("a long error") << true << QString(5000, QLatin1Char('x'));
    QTest::newRow("a message") << false << QStringLiteral("Система не имеет решений");
}

// The window manager keeps a box above the window it is transient for. Its flags ask for
// no minimise or maximise button (where Qt would draw the frame, see DialogFrameTest).
void ErrorBoxTest::boxesAreTransientForTheMainWindow() {
    QFETCH(bool, error);
    QFETCH(QString, text);
    kvento::SystemMessageBoxes boxes;
    MainWindowFixture window(boxes);
    QVERIFY(window.Show());
    // The owner is given after the window is shown and before any box opens.
    boxes.SetOwner(window.form1.get());
    QWindow* parent = nullptr;
    Qt::WindowFlags flags;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        // Taken as a plain QWidget, so the same lambda serves a short error, a long one and a
        // message, whatever class their boxes have.
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        answered = true;
        // Read while the box is shown: a widget has a window handle only once its native window
        // exists.
        parent = box->windowHandle()->transientParent();
        flags = box->windowFlags();
        // Ends the box's loop, which lets ShowError or ShowMessage return.
        box->close();
    });
    if (error) {
        boxes.ShowError(text);
    } else {
        boxes.ShowMessage(text);
    }
    QVERIFY(answered);
    QCOMPARE(parent, window.form1->windowHandle());
    QVERIFY(!(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void ErrorBoxTest::applicationTitleRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is what follows the last "/", cut at its first ".", with all but the first
    // character lowered: "/home/u/Kvento.run.old" gives "Kvento.run.old", then "Kvento".
    QTest::newRow("the installed program") << "/usr/bin/Kvento" << "Kvento";
    QTest::newRow("capitals after the first are lowered") << "/opt/KVENTO" << "Kvento";
    QTest::newRow("cut at the first dot") << "/home/u/Kvento.run.old" << "Kvento";
    QTest::newRow("the first character is kept as it is") << "build/kvento" << "kvento";
    QTest::newRow("no folder") << "KvEnTo" << "Kvento";
    QTest::newRow("a dot at the end is cut away") << "/opt/Kvento." << "Kvento";
    // A name that begins with "." is cut to nothing there.
    QTest::newRow("a hidden file") << "/home/u/.Kvento.run" << "";
    // Nothing follows the last "/", so the title is empty; the folder's name is not used in its
    // place.
    QTest::newRow("a path ending in a folder") << "/usr/bin/" << "";
    QTest::newRow("an empty path") << "" << "";
    // Only "/" separates folders; a backslash belongs to the name.
    QTest::newRow("backslashes") << "a\\B\\KVENTO.exe" << "a\\b\\kvento";
}

void ErrorBoxTest::applicationTitleRule() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(kvento::TitleFromExecutablePath(path), title);
}

// Supplies main() with a QApplication. The .moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
