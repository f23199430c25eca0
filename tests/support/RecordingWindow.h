// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window without a window: it answers the size field's text and records every
// request to show or hide a control, in order.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "MatrixWindow.h"

namespace kvento::test {

// The main window's names of the controls, by the part each plays, so that the
// requests read as the window's.
constexpr std::string_view WindowName(Control control) {
    switch (control) {
        case Control::ThinkingLabel: return "Label2";
        case Control::SourceCaption: return "Label3";
        case Control::WorkingCaption: return "Label4";
        case Control::WorkingGrid: return "StringGrid1";
        case Control::ResultsGrid: return "StringGrid2";
        case Control::SourceGrid: return "StringGrid3";
        case Control::SolveButton: return "BitBtn2";
        case Control::Gauge: return "CGauge1";
    }
    return "?";
}

class RecordingWindow : public MatrixWindow {
public:
    std::string edit1;
    int edit1Reads = 0;
    std::vector<std::string> requests;  // "show Label3", "hide Label4", ...
    std::map<Control, bool> visible;

    std::string SizeText() override {
        ++edit1Reads;
        return edit1;
    }
    void SetControlVisible(Control control, bool show) override {
        requests.push_back((show ? "show " : "hide ") + std::string(WindowName(control)));
        visible[control] = show;
    }
    bool IsVisible(Control control) const {
        const auto found = visible.find(control);
        return found != visible.end() && found->second;
    }
};

}  // namespace kvento::test
