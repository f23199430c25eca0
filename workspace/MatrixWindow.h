#pragma once

// What the set-up asks of the main window: the text of the size field and showing or
// hiding its controls by name.

#include <string>
#include <string_view>

namespace kvento {

class MatrixWindow {
public:
    virtual ~MatrixWindow() = default;
    // The current text of Edit1, as typed.
    virtual std::string Edit1Text() = 0;
    // Label3, Label4, StringGrid1, StringGrid2, StringGrid3, BitBtn2, CGauge1, Label2.
    virtual void SetControlVisible(std::string_view control, bool visible) = 0;
};

}  // namespace kvento
