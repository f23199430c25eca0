// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include "FailureMessage.h"
#include "MessageBoxes.h"
#include "ShownMessage.h"

namespace kvento {

QString ShownErrorText(std::string_view message) {
    const std::string shown = MessageForBox(message);
    // Valid UTF-8 now; fromUtf8 still leaves out a byte-order mark at the very start, as
    // the box always has.
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

bool ShowErrorsOf(MessageBoxes& boxes, const std::function<void()>& handler) {
    QString shown;
    try {
        handler();
        return true;
    } catch (...) {
        shown = ShownErrorText(ResetArithmeticAndGetMessage());
    }
    // The box is shown outside the handler, so that an error inside it cannot recurse.
    boxes.ShowError(shown);
    return false;
}

}  // namespace kvento
