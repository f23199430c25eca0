// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as far as the set-up and a solve see it, for running them without a
// window: the size field holds a given text, and the controls, the gauge and the
// message box are not there.

#include <string>
#include <utility>

#include "MatrixWindow.h"
#include "SolveDisplay.h"

namespace kvento {

class WindowlessDisplay : public MatrixWindow, public SolveDisplay {
public:
    explicit WindowlessDisplay(std::string sizeText) : sizeText_(std::move(sizeText)) {}

    std::string SizeText() override { return sizeText_; }
    void SetControlVisible(Control, bool) override {}

    void SetProgress(std::int64_t) override {}
    void SetMaxValue(std::int64_t) override {}
    void SetGaugeVisible(bool) override {}
    void SetThinkingLabelVisible(bool) override {}
    void ShowWorkingGrid() override {}
    void ShowWorkingGridCaption() override {}
    void ShowMessage(const std::string&) override {}

private:
    std::string sizeText_;
};

}  // namespace kvento
