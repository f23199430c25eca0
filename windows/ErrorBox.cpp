#include "ErrorBox.h"

#include "ErrorText.h"
#include "FailureMessage.h"
#include "MessageBoxes.h"

namespace kvento {

QString ShownErrorText(std::string_view message) {
    const std::string text = ErrorBoxText(std::string(message));
    // Read with its length, never as a C string: a NUL byte is part of the text.
    return VisibleText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QString VisibleText(QString text) {
    constexpr char16_t kFirstControlPicture = u'\u2400';
    constexpr char16_t kDeletePicture = u'\u2421';
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20) {
            c = QChar(static_cast<char16_t>(kFirstControlPicture + code));
        } else if (code == 0x7F) {
            c = QChar(kDeletePicture);
        } else if (code >= 0x80 && code <= 0x9F) {
            c = QChar(QChar::ReplacementCharacter);
        }
    }
    return text;
}

bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler) {
    QString shown;
    try {
        handler();
        return true;
    } catch (...) {
        shown = ShownErrorText(FailureMessage());
    }
    // The box is shown outside the handler, so that an error inside it cannot recurse.
    boxes.ShowError(shown);
    return false;
}

}  // namespace kvento
