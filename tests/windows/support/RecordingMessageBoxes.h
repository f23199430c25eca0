// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Message and error boxes that record what they would show and close at once.

#include <QString>
#include <QStringList>

#include "MessageBoxes.h"

namespace kvento::test {

class RecordingMessageBoxes : public MessageBoxes {
public:
    QStringList errors;
    QStringList messages;

    void ShowError(const QString& text) override { errors.append(text); }
    void ShowMessage(const QString& text) override { messages.append(text); }
};

}  // namespace kvento::test
