// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the set-up asks of the main window: the text of its size field and showing or
// hiding its controls, each named by the part it plays; the window knows which of its
// widgets plays it.

#include <string>

namespace kvento {

enum class Control {
    ThinkingLabel,   // "Думаю", shown while a solve runs
    SourceCaption,   // "Исходная матрица:"
    WorkingCaption,  // "Треугольная матрица:"
    WorkingGrid,     // the matrix being eliminated
    ResultsGrid,     // the values of the unknowns
    SourceGrid,      // the matrix as typed
    SolveButton,     // "Найти неизвестные переменные"
    Gauge,           // the progress of a solve
};

class MatrixWindow {
public:
    virtual ~MatrixWindow() = default;
    // The current text of the field the number of unknowns is typed into, as typed.
    virtual std::string SizeText() = 0;
    virtual void SetControlVisible(Control control, bool visible) = 0;
};

}  // namespace kvento
