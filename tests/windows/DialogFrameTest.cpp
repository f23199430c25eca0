// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs' own frame, where Qt would draw the frame itself: the rule that tells where,
// and the About dialog and the boxes with the frame forced on (their flags, the strip's
// title and close button, the content where it was, the border of a resizable box, the
// scheme's colours) and off (as without the frame).

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "Appearance.h"
#include "ApplicationTitle.h"
#include "DialogFrame.h"
#include "LinkLabel.h"
#include "MainWindowFixture.h"
#include "SchemeColours.h"

using kvento::DialogFrame;
using kvento::test::DarkPalette;
using kvento::test::Drawn;
using kvento::test::MainWindowFixture;
using kvento::test::Measure;
using kvento::test::PressKey;

namespace {

constexpr Qt::WindowFlags kMinMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
// The dialogs' flags as Qt keeps them: it adds the system menu to a close button.
constexpr Qt::WindowFlags kPlainDialogFlags = kvento::kDialogFlags | Qt::WindowSystemMenuHint;

bool Always(const QWidget&) { return true; }
bool Never(const QWidget&) { return false; }

// The main window with the About dialog opened from its button, the dialog's frame
// decided by the rule given.
struct AboutFixture : MainWindowFixture {
    bool Open(const kvento::OwnFrameRule& rule) {
        form2->SetOwnFrameRule(rule);
        if (!Show()) return false;
        QTest::mouseClick(form1->Button1, Qt::LeftButton);
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == form2.get(); });
    }
};

// The children of a window that are its content, not its frame: the visible ones.
QList<QWidget*> Content(QWidget& window) {
    QList<QWidget*> content;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && qobject_cast<DialogFrame*>(child) == nullptr) content.append(child);
    }
    return content;
}

// What a box showed, read while it was up, and how it was closed.
struct SeenBox {
    bool shown = false;
    Qt::WindowFlags flags;
    QSize size;
    bool framed = false;
    QString stripTitle;
    QString caption;
    QStringList overlapping;
    bool okHasFocus = false;
    bool closedAsOk = false;
    bool hiddenAfterClose = false;
    Qt::CursorShape cornerCursor = Qt::ArrowCursor;
};

enum class BoxKind { Error, LongError, Message };

// Shows a real box of the kind over the shown main window and, once it is up, reads it
// and closes it with its strip's close button if it has one, else with Esc.
SeenBox ShowAndClose(BoxKind kind, const kvento::OwnFrameRule& rule) {
    kvento::SystemMessageBoxes boxes;
    MainWindowFixture window(boxes);
    SeenBox seen;
    if (!window.Show()) return seen;
    boxes.SetOwner(window.form1.get());
    boxes.SetOwnFrameRule(rule);
    QTimer::singleShot(0, [&seen] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        seen.shown = true;
        seen.flags = box->windowFlags();
        seen.size = box->size();
        seen.caption = box->windowTitle();
        seen.okHasFocus = qobject_cast<QPushButton*>(box->focusWidget()) != nullptr &&
                          static_cast<QPushButton*>(box->focusWidget())->text().contains(QStringLiteral("OK"));
        auto* frame = box->findChild<DialogFrame*>();
        seen.framed = frame != nullptr;
        if (frame == nullptr) {
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
            return;
        }
        seen.stripTitle = frame->Title()->text();
        // A box that can be resized tells so at its border.
        QTest::mouseMove(box->windowHandle(), frame->rect().bottomRight());
        seen.cornerCursor = frame->cursor().shape();
        for (QWidget* child : Content(*box)) {
            if (!frame->ClientArea().contains(child->geometry()) || child->geometry().intersects(frame->Strip()))
                seen.overlapping.append(child->metaObject()->className());
        }
        QTest::mouseClick(frame->CloseButton(), Qt::LeftButton);
        seen.hiddenAfterClose = !box->isVisible();
        // A message box closed other than by a button counts as its escape button, OK; the
        // long box is closed as Esc closes it.
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.closedAsOk = message->clickedButton() == message->button(QMessageBox::Ok) &&
                              message->result() == QMessageBox::Ok;
        } else {
            seen.closedAsOk = static_cast<QDialog*>(box)->result() == QDialog::Rejected;
        }
        // A box that stayed is closed all the same, so that the test goes on to fail.
        if (box->isVisible()) QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    });
    switch (kind) {
        case BoxKind::Error:
            boxes.ShowError(QStringLiteral("Floating point overflow."));
            break;
        case BoxKind::LongError:
            boxes.ShowError(QString(5000, QLatin1Char('x')));
            break;
        case BoxKind::Message:
            boxes.ShowMessage(QStringLiteral("Система не имеет решений"));
            break;
    }
    return seen;
}

}  // namespace

Q_DECLARE_METATYPE(BoxKind)

class DialogFrameTest : public QObject {
    Q_OBJECT

private slots:
    void whereQtDrawsTheFrames_data();
    void whereQtDrawsTheFrames();
    void noFrameOfItsOwnOffscreen();
    void aboutDialogWithItsOwnFrame();
    void aboutDialogClosedByTheStripsCloseButton();
    void aboutDialogKeepsItsKeysInItsOwnFrame();
    void aboutDialogWithoutItsOwnFrame();
    void stripReadsInLightAndDarkSchemes_data();
    void stripReadsInLightAndDarkSchemes();
    void boxesWithTheirOwnFrame_data();
    void boxesWithTheirOwnFrame();
    void boxesWithoutTheirOwnFrame_data();
    void boxesWithoutTheirOwnFrame();
};

void DialogFrameTest::whereQtDrawsTheFrames_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("drawn");
    // mutter frames no Wayland client: Qt's decoration, a border of 3 and a title bar of 30.
    QTest::newRow("Wayland, Qt's decoration") << "wayland" << QMargins(3, 30, 3, 3) << true;
    QTest::newRow("Wayland through EGL, Qt's decoration") << "wayland-egl" << QMargins(3, 30, 3, 3) << true;
    QTest::newRow("Wayland, a title bar alone") << "wayland" << QMargins(0, 30, 0, 0) << true;
    // kwin frames the window itself (xdg-decoration), Qt leaves it none.
    QTest::newRow("Wayland, the compositor's frame") << "wayland" << QMargins() << false;
    // An X11 window manager's frame gives margins too, but it is the manager's.
    QTest::newRow("X11 with a window manager") << "xcb" << QMargins(1, 24, 1, 1) << false;
    QTest::newRow("X11 without a window manager") << "xcb" << QMargins() << false;
    QTest::newRow("offscreen") << "offscreen" << QMargins() << false;
}

void DialogFrameTest::whereQtDrawsTheFrames() {
    QFETCH(QString, platform);
    QFETCH(QMargins, margins);
    QFETCH(bool, drawn);
    QCOMPARE(kvento::QtDrawsFrames(platform, margins), drawn);
}

// The rule on the screen: the offscreen platform frames nothing, so the dialogs keep
// their flags and draw no frame.
void DialogFrameTest::noFrameOfItsOwnOffscreen() {
    AboutFixture window;
    QVERIFY(window.Open(kvento::QtDrawsFramesOf));
    QVERIFY(window.form2->findChild<DialogFrame*>() == nullptr);
    QCOMPARE(window.form2->windowFlags(), kPlainDialogFlags);
}

void DialogFrameTest::aboutDialogWithItsOwnFrame() {
    AboutFixture window;
    const QWidget* askedOf = nullptr;
    bool ownerShown = false;
    QVERIFY(window.Open([&](const QWidget& owner) {
        askedOf = &owner;
        ownerShown = owner.isVisible();
        return true;
    }));
    TForm2& about = *window.form2;
    // Asked of the main window, shown by then.
    QCOMPARE(askedOf, static_cast<const QWidget*>(window.form1.get()));
    QVERIFY(ownerShown);

    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!(about.windowFlags() & kMinMax));
    QVERIFY(about.windowHandle()->flags() & Qt::FramelessWindowHint);
    QVERIFY(!(about.windowHandle()->flags() & kMinMax));

    auto* frame = about.findChild<DialogFrame*>();
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->Title()->text(), QStringLiteral("О программе"));
    QVERIFY(frame->Title()->isVisible());
    QVERIFY(frame->Strip().contains(frame->Title()->geometry()));
    QVERIFY(frame->Strip().contains(frame->CloseButton()->geometry()));
    QVERIFY(frame->CloseButton()->isVisible());

    // The client area keeps its size and the controls their places within it.
    QCOMPARE(frame->ClientArea().size(), QSize(407, 208));
    QCOMPARE(about.size(), QSize(407, 208).grownBy(DialogFrame::MarginsFor(about.font())));
    const QPoint client = frame->ClientArea().topLeft();
    QCOMPARE(about.GroupBox1->geometry().translated(-client), QRect(10, 10, 391, 159));
    QCOMPARE(about.Button1->geometry().translated(-client), QRect(133, 175, 169, 31));
    for (QWidget* child : Content(about)) {
        QVERIFY2(frame->ClientArea().contains(child->geometry()), qPrintable(child->objectName()));
        QVERIFY2(!child->geometry().intersects(frame->Strip()), qPrintable(child->objectName()));
    }
    QCOMPARE(about.Label3->pos(), QPoint(16, 80));
}

void DialogFrameTest::aboutDialogClosedByTheStripsCloseButton() {
    AboutFixture window;
    for (int showing = 1; showing <= 2; ++showing) {
        QVERIFY(window.Open(Always));
        // Framed once: a second showing finds the same frame.
        QCOMPARE(window.form2->findChildren<DialogFrame*>().size(), 1);
        auto* frame = window.form2->findChild<DialogFrame*>();
        QTest::mouseClick(frame->CloseButton(), Qt::LeftButton);
        QVERIFY(!window.form2->isVisible());
        QVERIFY(window.form1->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), window.form1->Button1);
    }
}

// The frame takes no focus and no key: OK has the focus, Enter presses it, Esc does nothing.
void DialogFrameTest::aboutDialogKeepsItsKeysInItsOwnFrame() {
    AboutFixture window;
    QVERIFY(window.Open(Always));
    QCOMPARE(QApplication::focusWidget(), window.form2->Button1);
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.form2->Button1);
    PressKey(Qt::Key_Escape);
    QVERIFY(window.form2->isVisible());
    PressKey(Qt::Key_Return);
    QVERIFY(!window.form2->isVisible());
    QVERIFY(window.form1->isEnabled());
}

void DialogFrameTest::aboutDialogWithoutItsOwnFrame() {
    AboutFixture window;
    QVERIFY(window.Open(Never));
    QVERIFY(window.form2->findChild<DialogFrame*>() == nullptr);
    QCOMPARE(window.form2->windowFlags(), kPlainDialogFlags);
    QCOMPARE(window.form2->size(), QSize(407, 208));
    QCOMPARE(window.form2->Button1->pos(), QPoint(133, 175));
}

void DialogFrameTest::stripReadsInLightAndDarkSchemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The strip takes the scheme's colours: a ground near the window's, under a title and a
// close button that read on it at 4.5 : 1 at least.
void DialogFrameTest::stripReadsInLightAndDarkSchemes() {
    QFETCH(bool, dark);
    const QPalette light = QApplication::palette();
    if (dark) QApplication::setPalette(DarkPalette());
    {
        AboutFixture window;
        QVERIFY(window.Open(Always));
        auto* frame = window.form2->findChild<DialogFrame*>();
        const QImage image = frame->grab().toImage();
        const QColor windowColour = window.form2->palette().color(QPalette::Window);
        const Drawn title = Measure(image, frame->Title()->geometry());
        const Drawn cross = Measure(image, frame->CloseButton()->geometry());
        const Drawn strip = Measure(image, frame->Strip());
        QVERIFY2(kvento::Contrast(strip.ground, windowColour) < 1.5,
                 qPrintable(strip.ground.name() + QLatin1String(" on a window of ") + windowColour.name()));
        QVERIFY2(kvento::Contrast(title.ground, title.text) >= 4.5,
                 qPrintable(title.text.name() + QLatin1String(" on ") + title.ground.name()));
        QVERIFY2(kvento::Contrast(cross.ground, cross.text) >= 4.5,
                 qPrintable(cross.text.name() + QLatin1String(" on ") + cross.ground.name()));
    }
    QApplication::setPalette(light);
}

void DialogFrameTest::boxesWithTheirOwnFrame_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::newRow("the error box") << BoxKind::Error;
    QTest::newRow("the long error box") << BoxKind::LongError;
    QTest::newRow("the message box") << BoxKind::Message;
}

void DialogFrameTest::boxesWithTheirOwnFrame() {
    QFETCH(BoxKind, kind);
    const SeenBox plain = ShowAndClose(kind, Never);
    const SeenBox framed = ShowAndClose(kind, Always);
    QVERIFY(framed.shown);
    QVERIFY(framed.framed);
    QVERIFY(framed.flags & Qt::FramelessWindowHint);
    QVERIFY(!(framed.flags & kMinMax));
    QCOMPARE(framed.caption, kvento::ApplicationTitle());
    QCOMPARE(framed.stripTitle, kvento::ApplicationTitle());
    QVERIFY2(framed.overlapping.isEmpty(), qPrintable(framed.overlapping.join(QLatin1Char(' '))));
    QVERIFY(framed.okHasFocus);
    QVERIFY(framed.hiddenAfterClose);
    QVERIFY(framed.closedAsOk);
    // Only the long box can be resized.
    QCOMPARE(framed.cornerCursor, kind == BoxKind::LongError ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    // The content keeps the size it has without the frame.
    QVERIFY(plain.shown);
    QCOMPARE(framed.size, plain.size.grownBy(DialogFrame::MarginsFor(QApplication::font())));
}

void DialogFrameTest::boxesWithoutTheirOwnFrame_data() { boxesWithTheirOwnFrame_data(); }

void DialogFrameTest::boxesWithoutTheirOwnFrame() {
    QFETCH(BoxKind, kind);
    const SeenBox seen = ShowAndClose(kind, Never);
    QVERIFY(seen.shown);
    QVERIFY(!seen.framed);
    QCOMPARE(seen.flags, kPlainDialogFlags);
    QVERIFY(seen.okHasFocus);
}

QTEST_MAIN(DialogFrameTest)
#include "DialogFrameTest.moc"
