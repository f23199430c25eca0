// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The requests that a solve makes of the main window. The window carries them out on
// its controls; without a window they can be recorded or ignored.

#include <cstdint>
#include <string>

namespace kvento {

class SolveDisplay {
public:
    virtual ~SolveDisplay() = default;
    // The gauge: its progress and its maximum. The values are wide so that 2n is formed
    // without overflow whatever column "Сумма" stands in.
    virtual void SetProgress(std::int64_t progress) = 0;
    virtual void SetMaxValue(std::int64_t maxValue) = 0;
    virtual void SetGaugeVisible(bool visible) = 0;
    // The thinking label, "Думаю".
    virtual void SetThinkingLabelVisible(bool visible) = 0;
    // The working grid and its caption, "Треугольная матрица:".
    virtual void ShowWorkingGrid() = 0;
    virtual void ShowWorkingGridCaption() = 0;
    // A modal message box; returns when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace kvento
