// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellEditorDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <limits>

#include "Appearance.h"
#include "StringGrid.h"

namespace kvento {

CellEditorDelegate::CellEditorDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QLineEdit* CellEditorDelegate::OpenEditor() const { return editor_.data(); }

void CellEditorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);

    // The style draws the ground, the selection and the focus frame; the text is placed here.
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(cell.rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    painter->restore();
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("CellEditor"));
    editor->setFrame(false);
    // A line edit keeps 32767 characters unless told otherwise, and every change is
    // written back whole: a longer cell would lose its end to the first keystroke.
    editor->setMaxLength(std::numeric_limits<int>::max());
    const QPersistentModelIndex cell(index);
    // Written straight into the model, so that an error in writing reaches the error box
    // without passing through the view's own code.
    connect(editor, &QLineEdit::textEdited, this, [this, editor, cell] {
        grid_.RunHandler([this, editor, cell] {
            if (cell.isValid()) setModelData(editor, grid_.model(), cell);
        });
    });
    editor_ = editor;
    grid_.EditorOpened(index);
    return editor;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* lineEdit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Each keystroke comes back here through the grid's change notice; setting the same
    // text again would move the caret to the end.
    if (lineEdit->text() != text) lineEdit->setText(text);
}

void CellEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (index.data(Qt::EditRole).toString() != text) model->setData(index, text, Qt::EditRole);
}

// Every way an editor goes passes here: closed, or released when the grid changes size.
void CellEditorDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    grid_.EditorGone();
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool CellEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Every change is in the cell already: closing writes nothing more.
                emit closeEditor(editor, NoHint);
                return true;
            case Qt::Key_Escape:
                return true;
            case Qt::Key_Y:
                // Redo, as in the grid, on every platform: X11's redo is Ctrl+Shift+Z alone.
                if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) break;
                editor->redo();
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // Tab leaves the grid, as it does from a closed editor.
                emit closeEditor(editor, NoHint);
                grid_.MoveFocusOut(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            default:
                break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace kvento
