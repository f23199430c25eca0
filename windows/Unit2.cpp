// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "AboutTexts.h"
#include "Appearance.h"
#include "DerivedColours.h"
#include "DialogFrame.h"
#include "LinkLabel.h"

namespace {

QString MailtoLink() { return QStringLiteral("mailto:") + QString::fromUtf8(kvento::kEmailAddress); }

QString Dates() {
    return QStringLiteral("11.01.2002 г.") + QString(49, QLatin1Char(' ')) + QStringLiteral("19.03.2005 г.");
}

}  // namespace

TForm2::TForm2(QWidget& mainWindow, QWidget* parent)
    : QWidget(parent, kvento::kDialogFlags), mainWindow_(mainWindow), ownFrameRule_(kvento::QtDrawsFramesOf) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(kvento::WindowFont());
    setFixedSize(407, 208);
    // Its own window never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 10, 391, 159);
    GroupBox1->setFocusPolicy(Qt::NoFocus);

    Label1 = new kvento::LinkLabel(GroupBox1);
    kvento::SetUpLabel(*Label1, QStringLiteral("Label1"), MailtoLink(), 15, 102);
    Label2 = new QLabel(GroupBox1);
    kvento::SetUpLabel(*Label2, QStringLiteral("Label2"), Dates(), 16, 127);
    Label3 = new kvento::LinkLabel(GroupBox1);
    kvento::SetUpLabel(*Label3, QStringLiteral("Label3"), QString::fromUtf8(kvento::kWebSite), 16, 80);
    // The scheme's link colour, readable on its ground, light or dark.
    kvento::DeriveColours(*Label3, [](QPalette& colours) {
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    });
    Label4 = new QLabel(GroupBox1);
    kvento::SetUpLabel(*Label4, QStringLiteral("Label4"), QString::fromUtf8(kvento::kCreditLine), 16, 56);
    Label5 = new QLabel(GroupBox1);
    kvento::SetUpLabel(*Label5, QStringLiteral("Label5"), QStringLiteral("Квенто"), 180, 16);

    Button1 = new QPushButton(QStringLiteral("ОК"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(Button1->text());
    Button1->setGeometry(133, 175, 169, 31);
    // Enter presses OK because OK has the focus; it is not the dialog's default button.
    Button1->setAutoDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Label3, &kvento::LinkLabel::clicked, this, &TForm2::Label3Click);
    connect(Label1, &kvento::LinkLabel::clicked, this, &TForm2::Label1Click);

    // The first showing stands here; later ones where the user left the dialog.
    move(275, 164);
}

namespace {

// The window that keeps the keyboard while this one is blocked: the modal box, or the
// About dialog while it disables the window; none otherwise.
QWidget* BlockingWindow(QWidget* dialog, const QWidget& window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &window && modal->isVisible()) return modal;
    if (!window.isEnabled() && dialog != nullptr && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

// Asked once the activation has been handled: on Wayland, Qt asks for the activation of
// the window that has just taken the focus right after this event, and of two requests
// the compositor follows the later one.
void PassActivationToBlockingWindow(QWidget* dialog, const QWidget& window, const QEvent& event) {
    if (event.type() != QEvent::ActivationChange || !window.isActiveWindow()) return;
    QWidget* blocking = BlockingWindow(dialog, window);
    if (blocking == nullptr) return;
    QTimer::singleShot(0, blocking, [blocking] {
        if (blocking->isVisible() && blocking->windowHandle() != nullptr) blocking->windowHandle()->requestActivate();
    });
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    EnableMainWindow();
    setVisible(false);
}

void TForm2::FormClose() { EnableMainWindow(); }

// The main window takes the keyboard again, with the focus on the control that had it,
// whether or not the window manager activates it when the dialog goes.
void TForm2::EnableMainWindow() {
    mainWindow_.setEnabled(true);
    mainWindow_.activateWindow();
}

// The desktop's default handler opens the link; whether it could is not looked at.
void TForm2::Label3Click() { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kvento::kWebSite))); }

void TForm2::Label1Click() { QDesktopServices::openUrl(QUrl(MailtoLink())); }

void TForm2::SetOwnFrameRule(kvento::OwnFrameRule rule) { ownFrameRule_ = std::move(rule); }

void TForm2::setVisible(bool visible) {
    if (visible) {
        // Framed once, before its window is made, as the main window, shown by now, tells.
        if (findChild<kvento::DialogFrame*>() == nullptr && ownFrameRule_(mainWindow_)) new kvento::DialogFrame(*this);
        // Transient for the main window before the window system maps it, so that the
        // window manager keeps it above that window and gives it no taskbar entry of its own.
        winId();
        windowHandle()->setTransientParent(mainWindow_.window()->windowHandle());
    }
    QWidget::setVisible(visible);
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Button1->setFocus();
    raise();
    activateWindow();
}

// Closing through the frame hides the dialog, as the close of a top-level widget does.
void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
