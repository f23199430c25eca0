// The windows as start-up leaves them, and the decimal separator read again when the
// locale changes.

#include <QAccessible>
#include <QTest>
#include <clocale>

#include "DecimalSeparator.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsAreCreatedAndOnlyTheMainOneShown();
    void controlsShownAtStart_data();
    void controlsShownAtStart();
    void controlsHaveTheirCaptionsAsAccessibleNames_data();
    void controlsHaveTheirCaptionsAsAccessibleNames();
    void decimalSeparatorIsReadAgainOnALocaleChange();
};

void StartUpTest::bothWindowsAreCreatedAndOnlyTheMainOneShown() {
    MainWindowFixture window;
    QCOMPARE(Form1, window.form1.get());
    QCOMPARE(Form2, window.form2.get());
    QVERIFY(window.Show());
    QCOMPARE(window.form1->windowTitle(), QStringLiteral("Квенто"));
    QCOMPARE(QApplication::focusWidget(), window.form1->Edit1);
    QVERIFY(!window.form2->isVisible());
    window.form1.reset();
    QVERIFY(Form1 == nullptr);
}

void StartUpTest::controlsShownAtStart_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shown");
    for (const char* name : {"Label1", "Edit1", "BitBtn1", "BitBtn4", "Button1"}) QTest::newRow(name) << name << true;
    for (const char* name : {"Label2", "Label3", "Label4", "CGauge1", "StringGrid1", "StringGrid2", "StringGrid3",
                             "BitBtn2"})
        QTest::newRow(name) << name << false;
}

void StartUpTest::controlsShownAtStart() {
    QFETCH(QString, control);
    QFETCH(bool, shown);
    MainWindowFixture window;
    QVERIFY(window.Show());
    auto* widget = window.form1->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->isVisible(), shown);
}

void StartUpTest::controlsHaveTheirCaptionsAsAccessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("BitBtn1") << "BitBtn1" << "Ввести";
    QTest::newRow("BitBtn2") << "BitBtn2" << "Найти неизвестные переменные";
    QTest::newRow("BitBtn4") << "BitBtn4" << "Выход";
    QTest::newRow("Button1") << "Button1" << "О программе";
    QTest::newRow("Edit1") << "Edit1" << "Введите количество неизвестных:";
    QTest::newRow("StringGrid3") << "StringGrid3" << "Исходная матрица";
}

void StartUpTest::controlsHaveTheirCaptionsAsAccessibleNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    MainWindowFixture window;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.form1->findChild<QWidget*>(control));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void StartUpTest::decimalSeparatorIsReadAgainOnALocaleChange() {
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) QSKIP("the ru_RU.UTF-8 locale is not installed");
    MainWindowFixture window;
    kvento::SetDecimalSeparator('.');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(window.form1.get(), &change);
    QCOMPARE(kvento::DecimalSeparator(), ',');
    std::setlocale(LC_NUMERIC, "C");
    QApplication::sendEvent(window.form1.get(), &change);
    QCOMPARE(kvento::DecimalSeparator(), '.');
}

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
