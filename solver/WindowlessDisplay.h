#pragma once

// The main window as far as the set-up and a solve see it, for running them without a
// window: the size field holds a given text, the controls and the gauge are not there,
// and a message is kept instead of shown.

#include <string>
#include <utility>

#include "MatrixWindow.h"
#include "SolveDisplay.h"

namespace kvento {

class WindowlessDisplay : public MatrixWindow, public SolveDisplay {
public:
    explicit WindowlessDisplay(std::string edit1) : edit1_(std::move(edit1)) {}

    std::string Edit1Text() override { return edit1_; }
    void SetControlVisible(Control, bool) override {}

    void SetProgress(std::int64_t) override {}
    void SetMaxValue(std::int64_t) override {}
    void SetGaugeVisible(bool) override {}
    void SetThinkingLabelVisible(bool) override {}
    void ShowWorkingGrid() override {}
    void ShowWorkingGridCaption() override {}
    void ShowMessage(const std::string& text) override { message_ = text; }

    // The message of the last solve ("" when it showed none), taken away.
    std::string TakeMessage() { return std::exchange(message_, std::string()); }

private:
    std::string edit1_;
    std::string message_;
};

}  // namespace kvento
