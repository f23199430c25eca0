// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of the step shown, in words: read-only, scrolled, and reached with Tab like
// any control, so that its text can be read and selected from the keyboard. Ctrl+C
// copies the selection, or every line when nothing is selected.

#include <QPlainTextEdit>

namespace kvento {

class StepLinesView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit StepLinesView(QWidget* parent);

    // Copies as Ctrl+C does.
    void CopyLines();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kvento
