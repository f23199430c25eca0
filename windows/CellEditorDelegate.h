// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a grid draws and edits its cells. A cell's text stands 2 pixels from its left
// edge; the style draws the rest (ground, selection, focus frame).
//
// The editor is a line edit whose every change is written into the cell at once. Enter
// closes it; Esc is kept and does nothing, so it never ends the program. The grid hears
// of its opening and of its going, between which one edit runs.

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace kvento {

class StringGrid;

class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CellEditorDelegate(StringGrid& grid);

    // The editor now open, or nullptr.
    QLineEdit* OpenEditor() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid& grid_;
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace kvento
