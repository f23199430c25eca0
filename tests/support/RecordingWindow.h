#pragma once

// A main window without a window: it answers the size field's text and records every
// request to show or hide a control, in order.

#include <map>
#include <string>
#include <vector>

#include "MatrixWindow.h"

namespace kvento::test {

class RecordingWindow : public MatrixWindow {
public:
    std::string edit1;
    int edit1Reads = 0;
    std::vector<std::string> requests;  // "show Label3", "hide Label4", ...
    std::map<Control, bool> visible;

    std::string Edit1Text() override {
        ++edit1Reads;
        return edit1;
    }
    void SetControlVisible(Control control, bool show) override {
        requests.push_back((show ? "show " : "hide ") + std::string(ControlName(control)));
        visible[control] = show;
    }
    bool IsVisible(Control control) const {
        const auto found = visible.find(control);
        return found != visible.end() && found->second;
    }
};

}  // namespace kvento::test
