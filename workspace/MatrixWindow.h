#pragma once

// What the set-up asks of the main window: the text of the size field and showing or
// hiding its controls.

#include <string>
#include <string_view>

namespace kvento {

// The controls the set-up and a solve show or hide, by their names in the main window.
enum class Control { Label2, Label3, Label4, StringGrid1, StringGrid2, StringGrid3, BitBtn2, CGauge1 };

// The control's name, as the main window names its widget.
constexpr std::string_view ControlName(Control control) {
    switch (control) {
        case Control::Label2: return "Label2";
        case Control::Label3: return "Label3";
        case Control::Label4: return "Label4";
        case Control::StringGrid1: return "StringGrid1";
        case Control::StringGrid2: return "StringGrid2";
        case Control::StringGrid3: return "StringGrid3";
        case Control::BitBtn2: return "BitBtn2";
        case Control::CGauge1: return "CGauge1";
    }
    return {};
}

class MatrixWindow {
public:
    virtual ~MatrixWindow() = default;
    // The current text of Edit1, as typed.
    virtual std::string Edit1Text() = 0;
    virtual void SetControlVisible(Control control, bool visible) = 0;
};

}  // namespace kvento
