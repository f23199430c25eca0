// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeepAnswering.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace kvento {

KeepAnswering::KeepAnswering(QWidget& window) : window_(&window), updatesWereEnabled_(window.updatesEnabled()) {
    window.setUpdatesEnabled(false);
}

// Enabling the updates again draws the whole window anew.
KeepAnswering::~KeepAnswering() {
    if (window_ != nullptr) window_->setUpdatesEnabled(updatesWereEnabled_);
}

void KeepAnswering::Turn() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace kvento
