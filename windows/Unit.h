// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the size field, the three grids, the set-up, solve, exit and About
// buttons, the progress gauge and the labels; its handlers bind them to the run's
// workbench, and its key rules.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "TabSeparated.h"
#include "Workbench.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCGauge;

namespace kvento {
class FileActions;
class MainWindowDisplay;
class MessageBoxes;
class SolveDisplay;
class StepsWindow;
class StringGrid;
}  // namespace kvento

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(kvento::MessageBoxes& boxes, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, in declared order.
    QLineEdit* Edit1;
    QLabel* Label1;
    kvento::StringGrid* StringGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    kvento::StringGrid* StringGrid2;
    TCGauge* CGauge1;
    QLabel* Label2;
    QPushButton* BitBtn4;
    kvento::StringGrid* StringGrid3;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;

    // The About dialog, created after this window and handed to it, which it and its
    // view of the steps disable themselves for while it is shown.
    void SetAboutDialog(QWidget& dialog);

    // The run's workbench, whose grids the three grid controls show.
    kvento::Workbench& Bench() { return workbench_; }
    kvento::MatrixGrids& Grids() { return workbench_.Grids(); }
    // The window as the core sees it.
    kvento::MainWindowDisplay& Display() const { return *display_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Button1Click();

    // Runs a handler of the window: an error in it is shown in the error box.
    void RunHandler(const std::function<void()>& handler);

    // A file's system: its number of rows typed into Edit1, the set-up run as "Ввести"
    // runs it, then the rows put into the source grid from its first cell.
    // Room made for the cells beforehand is taken by the source grid's table.
    void OpenSystem(kvento::TextRows rows, kvento::CellTable::Room room = {});
    // The rows put into the source grid from its first cell, as a paste puts them: the
    // first change of its history; meanwhile as for StringGrid::PasteRows.
    void PasteIntoSourceGrid(kvento::TextRows rows, const std::function<void()>& meanwhile = {});
    kvento::FileActions& Files() { return *files_; }

    // The view of the steps of the last solve, and "Показать шаги…" (F3), which opens
    // it: enabled once a solve has been recorded or found too large, until a set-up.
    kvento::StepsWindow& Steps() { return *steps_; }
    QAction* ShowStepsAction() const { return showSteps_; }

protected:
    // The display a solve makes its requests of: this window's.
    virtual kvento::SolveDisplay& SolveRequests();

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void ConnectHandlers();
    void CreateActions();
    // The steps view shows the workbench's record of the last solve.
    void ShowStepRecord();
    bool ButtonHasFocus() const;
    static bool IsPressable(const QPushButton* button);

    kvento::MessageBoxes& boxes_;
    QPointer<QWidget> aboutDialog_;
    // The control that had the focus when the About dialog disabled the window; it has it
    // again once the window is enabled.
    QPointer<QWidget> focusBeforeDialog_;
    // The grids outlive the views, which the destructor removes first.
    kvento::Workbench workbench_;
    std::unique_ptr<kvento::MainWindowDisplay> display_;
    kvento::FileActions* files_;
    kvento::StepsWindow* steps_;
    QAction* openSystem_;
    QAction* saveSystem_;
    QAction* showSteps_;
    QScrollArea* scrollArea_;
    QWidget* surface_;
};
