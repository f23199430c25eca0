// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed row or the fixed column of a grid, drawn as a header: its lines keep the
// grid's sizes, they cannot be resized, moved or clicked, and its breadth is that of one
// line of the grid (the fixed row's height, the fixed column's width), whatever the font.

#include <QHeaderView>

namespace kvento {

class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(Qt::Orientation orientation, int sectionSize, int crossSize, QWidget* parent = nullptr);

    void SetCrossSize(int crossSize);
    QSize sizeHint() const override;

protected:
    // Only the sections are drawn; beyond the last one the grid shows its own ground.
    void paintEvent(QPaintEvent* event) override;
    // A fixed cell as the grid draws it: flat, in the window colour, with the grid's
    // lines and its text from the left edge, cut at the cell's edge.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int crossSize_;
};

}  // namespace kvento
