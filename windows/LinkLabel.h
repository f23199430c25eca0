// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A label that answers a click of the left mouse button, under the hand pointer.

#include <QLabel>

namespace kvento {

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kvento
