// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the core sees it: the text of its size field, its controls shown
// or hidden by the part each plays, and a solve's requests carried out on the gauge,
// the labels, the working grid and the message box.

#include <QPointer>
#include <cstdint>
#include <string>

#include "MatrixWindow.h"
#include "SolveDisplay.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCGauge;

namespace kvento {

class MessageBoxes;
class StringGrid;

class MainWindowDisplay : public MatrixWindow, public SolveDisplay {
public:
    // The main window's controls that play a part in the set-up and a solve.
    struct Controls {
        QLineEdit* sizeField;
        QLabel* thinkingLabel;
        QLabel* sourceCaption;
        QLabel* workingCaption;
        StringGrid* workingGrid;
        StringGrid* resultsGrid;
        StringGrid* sourceGrid;
        QPushButton* solveButton;
        TCGauge* gauge;
    };

    MainWindowDisplay(const Controls& controls, MessageBoxes& boxes);

    // The widget that plays the part.
    QWidget* Widget(Control control) const;

    // What a handler drew out of turn goes back to the window's own drawing; run when a
    // handler ends, however it ends, and before a box shows.
    void EndDrawingDuringHandler();

    // MatrixWindow
    std::string SizeText() override;
    void SetControlVisible(Control control, bool visible) override;

    // SolveDisplay
    void SetProgress(std::int64_t progress) override;
    void SetMaxValue(std::int64_t maxValue) override;
    void SetGaugeVisible(bool visible) override;
    void SetThinkingLabelVisible(bool visible) override;
    void ShowWorkingGrid() override;
    void ShowWorkingGridCaption() override;
    void ShowMessage(const std::string& text) override;

private:
    Controls controls_;
    MessageBoxes& boxes_;
};

}  // namespace kvento
