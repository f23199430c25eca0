#include "GridHeader.h"

namespace kvento {

GridHeader::GridHeader(Qt::Orientation orientation, int sectionSize, int crossSize, QWidget* parent)
    : QHeaderView(orientation, parent), crossSize_(crossSize) {
    setMinimumSectionSize(1);
    setDefaultSectionSize(sectionSize);
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideNone);
}

void GridHeader::SetCrossSize(int crossSize) {
    if (crossSize == crossSize_) return;
    crossSize_ = crossSize;
    updateGeometry();
}

QSize GridHeader::sizeHint() const {
    return orientation() == Qt::Horizontal ? QSize(length(), crossSize_) : QSize(crossSize_, length());
}

}  // namespace kvento
