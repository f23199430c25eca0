// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A solve display without a window: records every request, in order.

#include <string>
#include <vector>

#include "SolveDisplay.h"

namespace kvento::test {

// Each override appends one short text to a single list, so calls of different kinds keep their
// relative order and a test can compare them as plain strings.
class RecordingDisplay : public SolveDisplay {
public:
    // Grows until its owner clears it, as SolverFixture does before each solve.
    std::vector<std::string> requests;

    // Repeats are not merged: 3 passed twice adds "progress 3" twice.
    void SetProgress(std::int64_t progress) override { requests.push_back("progress " + std::to_string(progress)); }
    void SetMaxValue(std::int64_t maxValue) override { requests.push_back("max " + std::to_string(maxValue)); }
    void SetGaugeVisible(bool visible) override { requests.push_back(visible ? "show gauge" : "hide gauge"); }
    void SetThinkingLabelVisible(bool visible) override {
        requests.push_back(visible ? "show label" : "hide label");
    }
    void ShowWorkingGrid() override { requests.push_back("show grid"); }
    void ShowWorkingGridCaption() override { requests.push_back("show caption"); }
    // The text follows the prefix unchanged, line breaks included.
    void ShowMessage(const std::string& text) override { requests.push_back("message " + text); }
};

}  // namespace kvento::test
