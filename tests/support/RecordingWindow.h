#pragma once

// A main window without a window: it answers the size field's text and records every
// request to show or hide a control, in order.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"
#include "MatrixWindow.h"

namespace kvento::test {

class RecordingWindow : public MatrixWindow {
public:
    std::string edit1;
    int edit1Reads = 0;
    std::vector<std::string> requests;          // "show Label3", "hide Label4", ...
    std::map<std::string, bool, std::less<>> visible;

    // The grids with the sizes the main window gives them before the first set-up.
    CellGrid source{9, 4};   // StringGrid3
    CellGrid working{9, 4};  // StringGrid1
    CellGrid results{5, 2};  // StringGrid2

    std::string Edit1Text() override {
        ++edit1Reads;
        return edit1;
    }
    void SetControlVisible(std::string_view control, bool show) override {
        requests.push_back((show ? "show " : "hide ") + std::string(control));
        visible[std::string(control)] = show;
    }
    bool IsVisible(std::string_view control) const {
        const auto found = visible.find(control);
        return found != visible.end() && found->second;
    }
};

}  // namespace kvento::test
