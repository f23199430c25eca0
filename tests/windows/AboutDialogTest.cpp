// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog: the main window disabled while it is shown and enabled again by OK
// and by the close box, Esc doing nothing, and the links.

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QUrl>

#include "LinkLabel.h"
#include "MainWindowFixture.h"

using kvento::test::MainWindowFixture;
using kvento::test::PressKey;

namespace {

// Takes the links the dialog opens, in place of the desktop's handler.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

    UrlRecorder() {
        for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
    }

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// The main window with the About dialog opened from its button.
struct AboutFixture : MainWindowFixture {
    bool Open() {
        if (!Show()) return false;
        QTest::mouseClick(form1->Button1, Qt::LeftButton);
        // A transient window counts as active while its parent is: wait for the dialog's
        // own activation.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form2.get(); });
    }
};

}  // namespace

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheMainWindowDisabled();
    void closingEnablesTheMainWindow_data();
    void closingEnablesTheMainWindow();
    void escDoesNothing();
    void mainWindowTakesNoInputWhileShown();
    void programCanBeEndedWhileShown();
    void linksOpenAndLeaveTheDialogShown_data();
    void linksOpenAndLeaveTheDialogShown();
    void texts();
};

void AboutDialogTest::opensWithTheMainWindowDisabled() {
    AboutFixture window;
    QVERIFY(window.Open());
    QVERIFY(window.form2->isVisible());
    QVERIFY(!window.form1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window.form2->Button1);
    // The window manager keeps the dialog above the window it is transient for.
    QCOMPARE(window.form2->windowHandle()->transientParent(), window.form1->windowHandle());
}

void AboutDialogTest::closingEnablesTheMainWindow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter on OK") << "enter";
    QTest::newRow("Space on OK") << "space";
    QTest::newRow("the close box") << "close";
}

void AboutDialogTest::closingEnablesTheMainWindow() {
    QFETCH(QString, how);
    AboutFixture window;
    for (int showing = 1; showing <= 2; ++showing) {
        QVERIFY(window.Open());
        if (how == "click") QTest::mouseClick(window.form2->Button1, Qt::LeftButton);
        if (how == "enter") PressKey(Qt::Key_Return);
        if (how == "space") PressKey(Qt::Key_Space);
        if (how == "close") QVERIFY(window.form2->close());
        QVERIFY(!window.form2->isVisible());
        QVERIFY(window.form1->isEnabled());
        QVERIFY(window.form1->isVisible());
        // The focus is back where it was: on the button that opened the dialog.
        QTRY_COMPARE(QApplication::focusWidget(), window.form1->Button1);
    }
}

void AboutDialogTest::escDoesNothing() {
    AboutFixture window;
    QVERIFY(window.Open());
    PressKey(Qt::Key_Escape);
    QVERIFY(window.form2->isVisible());
    QVERIFY(!window.form1->isEnabled());
    QVERIFY(window.form1->isVisible());
}

void AboutDialogTest::mainWindowTakesNoInputWhileShown() {
    AboutFixture window;
    QVERIFY(window.Open());
    window.form1->Edit1->setText("2");
    QTest::mouseClick(window.form1->BitBtn1, Qt::LeftButton);
    QTest::keyClick(window.form1->Edit1, Qt::Key_Escape);
    QVERIFY(!window.form1->StringGrid3->isVisible());
    QVERIFY(window.form1->isVisible());
}

// X11 tells a close from the main window's frame and one from its taskbar entry by
// nothing: either ends the program, even while the main window is disabled, and the
// dialog shown does not keep the program running.
void AboutDialogTest::programCanBeEndedWhileShown() {
    AboutFixture window;
    QVERIFY(window.Open());
    QTimer::singleShot(0, [&] { window.form1->windowHandle()->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window.form1->isVisible());
}

void AboutDialogTest::linksOpenAndLeaveTheDialogShown_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("the web site") << "Label3" << "https";
    QTest::newRow("the e-mail address") << "Label1" << "mailto";
}

void AboutDialogTest::linksOpenAndLeaveTheDialogShown() {
    QFETCH(QString, label);
    QFETCH(QString, scheme);
    UrlRecorder recorder;
    AboutFixture window;
    QVERIFY(window.Open());
    auto* link = window.form2->findChild<kvento::LinkLabel*>(label);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.front().scheme(), scheme);
    // The label shows what is opened.
    QCOMPARE(recorder.opened.front().toString(), link->text());
    QVERIFY(window.form2->isVisible());
    QVERIFY(!window.form1->isEnabled());
}

void AboutDialogTest::texts() {
    MainWindowFixture window;
    TForm2& about = *window.form2;
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about.Label5->text(), QStringLiteral("Квенто"));
    QCOMPARE(about.Label2->text(), QStringLiteral("11.01.2002 г.") + QString(49, QLatin1Char(' ')) +
                                       QStringLiteral("19.03.2005 г."));
    QVERIFY(about.Label1->text().startsWith(QStringLiteral("mailto:")));
    // Cyrillic О and К, not Latin O and K.
    QCOMPARE(about.Button1->text(), QString::fromUtf8("\xD0\x9E\xD0\x9A"));
    QCOMPARE(about.Label3->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Link));
    QCOMPARE(about.Label1->parentWidget(), static_cast<QWidget*>(about.GroupBox1));
    QCOMPARE(about.Label3->pos(), QPoint(16, 80));
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
