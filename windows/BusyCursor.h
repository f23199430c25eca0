// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The busy cursor over the program's windows while it lives: set at the start of work
// that may take long (an open, a paste, a clear, an undo or redo, a save), so that a
// window that does not answer for a while shows why. Nested guards stack, as Qt's
// override cursors do.

#include <QCursor>
#include <QGuiApplication>

namespace kvento {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kvento
