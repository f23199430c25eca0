// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "CGauge.h"
#include "MessageBoxes.h"
#include "StringGrid.h"

namespace kvento {
namespace {

int ToGaugeRange(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

MainWindowDisplay::MainWindowDisplay(const Controls& controls, MessageBoxes& boxes)
    : controls_(controls), boxes_(boxes) {}

QWidget* MainWindowDisplay::Widget(Control control) const {
    switch (control) {
        case Control::ThinkingLabel: return controls_.thinkingLabel;
        case Control::SourceCaption: return controls_.sourceCaption;
        case Control::WorkingCaption: return controls_.workingCaption;
        case Control::WorkingGrid: return controls_.workingGrid;
        case Control::ResultsGrid: return controls_.resultsGrid;
        case Control::SourceGrid: return controls_.sourceGrid;
        case Control::SolveButton: return controls_.solveButton;
        case Control::Gauge: return controls_.gauge;
    }
    return nullptr;
}

void MainWindowDisplay::EndDrawingDuringHandler() {
    // Beneath the child controls again, as created: under the results grid wherever it shows.
    controls_.thinkingLabel->stackUnder(controls_.sourceCaption);
    controls_.gauge->stackUnder(controls_.thinkingLabel);
    if (!controls_.workingGrid->updatesEnabled()) controls_.workingGrid->setUpdatesEnabled(true);
}

std::string MainWindowDisplay::SizeText() { return controls_.sizeField->text().toStdString(); }

void MainWindowDisplay::SetControlVisible(Control control, bool visible) {
    switch (control) {
        case Control::ThinkingLabel: return SetThinkingLabelVisible(visible);
        case Control::Gauge: return SetGaugeVisible(visible);
        default: return Widget(control)->setVisible(visible);
    }
}

void MainWindowDisplay::SetProgress(std::int64_t progress) { controls_.gauge->SetProgress(ToGaugeRange(progress)); }

void MainWindowDisplay::SetMaxValue(std::int64_t maxValue) { controls_.gauge->SetMaxValue(ToGaugeRange(maxValue)); }

// The gauge and its label lie within the results grid, which a set-up has always shown
// by the time a solve runs: they are raised above it and drawn at once, so that a long
// solve shows its progress while the window takes no messages.
void MainWindowDisplay::SetGaugeVisible(bool visible) {
    controls_.gauge->setVisible(visible);
    if (visible) {
        controls_.gauge->raise();
        controls_.gauge->repaint();
    }
}

void MainWindowDisplay::SetThinkingLabelVisible(bool visible) {
    controls_.thinkingLabel->setVisible(visible);
    if (visible) {
        controls_.thinkingLabel->raise();
        controls_.thinkingLabel->repaint();
    }
}

// Shown in the middle of a solve, the working grid is drawn whole at once, with the block
// as copied, and then kept as drawn until the handler ends: the window takes no events
// meanwhile, and a grid half laid out or changing under the user's eyes would mislead.
void MainWindowDisplay::ShowWorkingGrid() {
    StringGrid* grid = controls_.workingGrid;
    if (!grid->isHidden()) return;
    grid->show();
    grid->DrawNow();
    grid->setUpdatesEnabled(false);
}

void MainWindowDisplay::ShowWorkingGridCaption() { controls_.workingCaption->show(); }

// The box's own event loop lets the window draw what it holds now.
void MainWindowDisplay::ShowMessage(const std::string& text) {
    EndDrawingDuringHandler();
    boxes_.ShowMessage(QString::fromStdString(text));
}

}  // namespace kvento
