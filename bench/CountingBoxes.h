// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The boxes of the window benchmarks: a box that would wait for a click is counted
// instead, so a measured run never stops for one.

#include <QString>

#include "MessageBoxes.h"

namespace kvento::bench {

class CountingBoxes : public MessageBoxes {
public:
    int shown = 0;
    void ShowError(const QString&) override { ++shown; }
    void ShowMessage(const QString&) override { ++shown; }
};

}  // namespace kvento::bench
