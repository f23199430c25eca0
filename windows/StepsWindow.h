// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view of the steps, "Шаги решения": a window of its own, owned by the main window
// and transient for it, not modal. It shows the recorded solve one step at a time in a
// read-only grid laid out like the working grid, the caption of the step, what it did
// to each row in words, its row exchanges and how the solve ended; it saves and prints
// the whole solve as a document (StepsSaving.h). Hidden and shown again, never rebuilt.
//
// Keys: the grid keeps its arrows, Home, End and Ctrl+C; Alt+Left, Alt+Right, Alt+Home
// and Alt+End move between the steps anywhere in the window, and Left, Right, Home and
// End do so on the buttons; Ctrl+S saves the document, Ctrl+P prints it; Esc closes the
// window.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kvento {

class StepLinesView;
class StepRecord;
class StepsModel;
class StepsSaving;

class StepsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StepsWindow(QWidget& mainWindow);
    ~StepsWindow() override;

    // The controls, top to bottom.
    QLabel* Caption;
    QTableView* Grid;
    StepLinesView* Lines;
    QPlainTextEdit* Exchanges;
    QPlainTextEdit* Ending;
    QPushButton* Back;
    QPushButton* Forward;
    QPushButton* SaveButton;
    QPushButton* PrintButton;

    StepsModel& Model() const { return *model_; }
    StepsSaving& Saving() const { return *saving_; }
    // "Сохранить шаги…" (Ctrl+S) and "Печать…" (Ctrl+P): in the grid's context menu and
    // behind the buttons, enabled while a record with steps is shown.
    QAction* SaveAction() const { return save_; }
    QAction* PrintAction() const { return print_; }
    // How the main window runs a handler, for the errors of a save.
    void SetHandlerRunner(std::function<void(const std::function<void()>&)> runner);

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

    void AddDocumentActions();

    StepsModel* model_;
    StepsSaving* saving_;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
    QPointer<QWidget> aboutDialog_;
};

}  // namespace kvento
