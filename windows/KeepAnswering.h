// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// While it lives, the window's thread, busy with work on the grids that must never be
// seen half-done (the cells of an opened file going in), still answers the window
// system: Turn() runs the events that are due, such as the window manager's pings,
// while the user's input waits for the end and the window is not drawn until then.

#include <QPointer>
#include <QWidget>

namespace kvento {

class KeepAnswering {
public:
    explicit KeepAnswering(QWidget& window);
    ~KeepAnswering();
    KeepAnswering(const KeepAnswering&) = delete;
    KeepAnswering& operator=(const KeepAnswering&) = delete;

    void Turn();

private:
    QPointer<QWidget> window_;
    bool updatesWereEnabled_;
};

}  // namespace kvento
