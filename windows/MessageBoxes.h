#pragma once

// The two modal boxes of the program: the error box and the message box. Behind an
// interface, so that tests can answer them.

#include <QString>

namespace kvento {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // The error icon, the application title as caption, one OK button.
    virtual void ShowError(const QString& text) = 0;
    // No icon, one OK button that Enter, Space and Esc press. Returns once closed.
    virtual void ShowMessage(const QString& text) = 0;
};

// The boxes on the screen, modal to the whole application, centred on the screen.
class SystemMessageBoxes : public MessageBoxes {
public:
    void ShowError(const QString& text) override;
    void ShowMessage(const QString& text) override;
};

}  // namespace kvento
