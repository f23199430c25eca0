// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About dialog: the program's name, the credit line, the web and e-mail links and
// the dates. Hidden and shown again, never rebuilt.

#include <QWidget>

#include "DialogFrame.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kvento {
class LinkLabel;
}

// Not a QDialog: a QDialog hides itself on Esc without a close event, which would
// leave the main window disabled.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    // The main window is the one the dialog disables while it is shown.
    explicit TForm2(QWidget& mainWindow, QWidget* parent = nullptr);
    ~TForm2() override;

    // The controls, in declared order; the names are the dialog's own.
    QGroupBox* GroupBox1;
    kvento::LinkLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    kvento::LinkLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;

    void Button1Click();
    void FormClose();
    void Label3Click();
    void Label1Click();

    // Whether the dialog draws a frame of its own, asked of the main window before the
    // dialog is first shown; by default, where Qt would draw the frame itself.
    void SetOwnFrameRule(kvento::OwnFrameRule rule);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableMainWindow();

    QWidget& mainWindow_;
    kvento::OwnFrameRule ownFrameRule_;
};

// For the windows that the About dialog disables or a box blocks (the main window and its
// own windows): when the window system activates one of them, on a click say, the box or
// the dialog, if it is shown, takes the keyboard back, where the keys can act.
void PassActivationToBlockingWindow(QWidget* dialog, const QWidget& window, const QEvent& event);
