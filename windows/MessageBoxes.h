// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two modal boxes of the program: the error box and the message box. Behind an
// interface, so that tests can answer them.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "DialogFrame.h"

namespace kvento {


class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // The error icon, the application title as caption, one OK button.
    virtual void ShowError(const QString& text) = 0;
    // No icon, one OK button that Enter, Space and Esc press. Returns once closed.
    virtual void ShowMessage(const QString& text) = 0;
};

// The boxes on the screen, modal to the whole application, centred on the screen. A text
// of more than 1024 characters or 24 lines is shown whole in a read-only, wrapped,
// scrollable area of bounded size instead of a label, with the same caption, icon and
// OK button, which has the focus: Enter and Space press it, Esc closes the box.
//
// Once the main window exists, the boxes are transient for it: the window manager keeps
// them above it, and a click on it never hides them.
class SystemMessageBoxes : public MessageBoxes {
public:
    void SetOwner(QWidget* mainWindow);
    // Whether a box draws a frame of its own, asked of the owner before each box is shown;
    // by default, where Qt would draw the frame itself. A box without an owner never does.
    void SetOwnFrameRule(OwnFrameRule rule);

    void ShowError(const QString& text) override;
    void ShowMessage(const QString& text) override;

private:
    QPointer<QWidget> owner_;
    OwnFrameRule ownFrame_ = QtDrawsFramesOf;
};

}  // namespace kvento
