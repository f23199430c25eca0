#pragma once

// The main window: the size field, the three grids, the set-up, solve, exit and About
// buttons, the progress gauge and the labels.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "MatrixGrids.h"
#include "MatrixWindow.h"
#include "SolveDisplay.h"
#include "TabSeparated.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCGauge;

namespace kvento {
class MessageBoxes;
class StepsWindow;
class StringGrid;
class SystemFiles;
}  // namespace kvento

class TForm1 : public QWidget, public kvento::MatrixWindow, public kvento::SolveDisplay {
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

    // The texts of the three grids.
    kvento::MatrixGrids& Grids() { return grids_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void Button1Click();

    // Runs a handler of the window: an error in it is shown in the error box.
    void RunHandler(const std::function<void()>& handler);

    // Opening a system: its number of unknowns typed into Edit1, its rows put into the
    // source grid from the first cell, as a paste puts them.
    void TypeUnknownCount(const QString& text);
    void PasteIntoSourceGrid(const kvento::TextRows& rows);
    kvento::SystemFiles& Files() { return *files_; }

    // The view of the steps of the last solve, and "Показать шаги…" (F3), which opens
    // it: enabled once a solve has been recorded or found too large, until a set-up.
    kvento::StepsWindow& Steps() { return *steps_; }
    QAction* ShowStepsAction() const { return showSteps_; }

    // MatrixWindow
    std::string Edit1Text() override;
    void SetControlVisible(kvento::Control control, bool visible) override;

    // SolveDisplay
    void SetProgress(std::int64_t progress) override;
    void SetMaxValue(std::int64_t maxValue) override;
    void SetGaugeVisible(bool visible) override;
    void SetThinkingLabelVisible(bool visible) override;
    void ShowWorkingGrid() override;
    void ShowWorkingGridCaption() override;
    void ShowMessage(const std::string& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void ConnectHandlers();
    void CreateStepsView();
    // What a handler draws out of turn goes back to the window's own drawing.
    void EndDrawingDuringHandler();
    bool ButtonHasFocus() const;
    static bool IsPressable(const QPushButton* button);

    kvento::MessageBoxes& boxes_;
    // The control that had the focus when the About dialog disabled the window; it has it
    // again once the window is enabled.
    QPointer<QWidget> focusBeforeDialog_;
    // The grids outlive the views, which the destructor removes first.
    kvento::MatrixGrids grids_;
    kvento::SystemFiles* files_;
    kvento::StepsWindow* steps_;
    QAction* showSteps_;
    QScrollArea* scrollArea_;
    QWidget* surface_;
};

// The main window, set while it exists.
extern TForm1* Form1;
