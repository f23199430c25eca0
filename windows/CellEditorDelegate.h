#pragma once

// The cell editor of a grid: a line edit whose every change is written into the cell at
// once. Enter closes it; Esc is kept and does nothing, so it never ends the program.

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

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid& grid_;
    mutable QPointer<QLineEdit> editor_;
};

}  // namespace kvento
