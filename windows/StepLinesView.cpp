// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepLinesView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextDocumentFragment>

namespace kvento {

StepLinesView::StepLinesView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("StepLines"));
    setAccessibleName(QStringLiteral("Действия шага"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Read-only text takes no keys of its own; these let the keyboard move and select.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Six lines, and a scroll bar beyond them: the grid keeps the window's height.
    const int margin = static_cast<int>(document()->documentMargin()) + frameWidth();
    setFixedHeight(fontMetrics().lineSpacing() * 6 + 2 * margin);
}

void StepLinesView::CopyLines() {
    const QTextCursor cursor = textCursor();
    // A selection's paragraph breaks come as U+2029: the clipboard takes line breaks.
    const QString text = cursor.hasSelection() ? cursor.selection().toPlainText() : toPlainText();
    QGuiApplication::clipboard()->setText(text);
}

void StepLinesView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyLines();
        return;
    }
    // Not kept: the window's Esc closes it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kvento
