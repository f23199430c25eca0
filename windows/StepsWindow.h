#pragma once

// The view of the steps, "Шаги решения": a window of its own, owned by the main window
// and transient for it, not modal. It shows the recorded solve one step at a time in a
// read-only grid laid out like the working grid, the caption of the step, its row
// exchanges and how the solve ended. Hidden and shown again, never rebuilt.
//
// Keys: the grid keeps its arrows, Home, End and Ctrl+C; Alt+Left, Alt+Right, Alt+Home
// and Alt+End move between the steps anywhere in the window, and Left, Right, Home and
// End do so on the buttons; Esc closes the window.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kvento {

class StepRecord;
class StepsModel;

class StepsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StepsWindow(QWidget& mainWindow);
    ~StepsWindow() override;

    // The controls, top to bottom.
    QLabel* Caption;
    QTableView* Grid;
    QPlainTextEdit* Exchanges;
    QPlainTextEdit* Ending;
    QPushButton* Back;
    QPushButton* Forward;

    StepsModel& Model() const { return *model_; }

    // The About dialog, which disables this window with the main one while it is shown.
    void SetAboutDialog(QWidget& dialog) { aboutDialog_ = &dialog; }

    // A new record, in one reset of the grid's model.
    void ShowRecord(std::shared_ptr<const StepRecord> record);
    // No record, and the window closed.
    void Clear();
    // Shows the window, or brings it to the front, with the keyboard.
    void Open();

    void ShowStep(std::int32_t step);
    void StepBack();
    void StepForward();
    void ShowFirstStep();
    void ShowLastStep();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StepKey {
        Qt::Key key;
        void (StepsWindow::*move)();
    };
    static const StepKey kStepKeys[];

    void CreateControls();
    void AddStepKeys();
    void UpdateControls();
    void CopySelection();

    StepsModel* model_;
    QPointer<QWidget> aboutDialog_;
};

}  // namespace kvento
