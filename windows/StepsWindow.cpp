// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "Appearance.h"
#include "ChangedCellDelegate.h"
#include "DerivedColours.h"
#include "GridView.h"
#include "StepLinesView.h"
#include "StepRecord.h"
#include "StepsModel.h"
#include "StepsSaving.h"
#include "StepsTexts.h"
#include "Unit2.h"

namespace kvento {
namespace {

// The read-only grid: a selection is copied as the grids copy one, from the step shown.
class StepsGrid : public QTableView {
public:
    StepsGrid(QWidget* parent, std::function<void()> copy) : QTableView(parent), copy_(std::move(copy)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            copy_();
            return;
        }
        // Not kept: the window's Esc closes it.
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    std::function<void()> copy_;
};

// A line below the grid, which may be long (a message quotes a cell whole, up to the
// cut): read-only and wrapped, anywhere when a word is too long, within `lines` lines
// and scrolled beyond them, so that it never widens the window.
QPlainTextEdit* MakeLine(QWidget* parent, const QString& name, const QString& accessibleName, int lines) {
    auto* line = new QPlainTextEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(accessibleName);
    line->setReadOnly(true);
    line->setUndoRedoEnabled(false);
    line->setFrameShape(QFrame::NoFrame);
    line->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    line->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    line->setFocusPolicy(Qt::ClickFocus);
    // On the window's colour: it reads as a caption, not as a field to type in.
    DeriveColours(*line, [](QPalette& colours) { colours.setColor(QPalette::Base, colours.color(QPalette::Window)); });
    const int margin = static_cast<int>(line->document()->documentMargin());
    line->setFixedHeight(line->fontMetrics().lineSpacing() * lines + 2 * margin);
    return line;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setAutoDefault(true);
    return button;
}

}  // namespace

// A window with a parent: Qt makes it transient for the parent's window when it makes
// its own, at the first showing, and it never keeps the program running on its own. Of
// the types of window, X11 is told of the transient parent only for a dialog's.
StepsWindow::StepsWindow(QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      model_(new StepsModel(this)),
      saving_(new StepsSaving(*this)) {
    setObjectName(QStringLiteral("StepsWindow"));
    setWindowTitle(QStringLiteral("Шаги решения"));
    setFont(WindowFont());
    CreateControls();
    AddStepKeys();
    AddDocumentActions();
    connect(model_, &StepsModel::ShownStepChanged, this, &StepsWindow::UpdateControls);
    // A new record starts with its first cell current, as a grid does after a set-up.
    connect(model_, &QAbstractItemModel::modelReset, this,
            [this] { Grid->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::ClearAndSelect); });
    UpdateControls();
    resize(600, 420);
}

StepsWindow::~StepsWindow() = default;

void StepsWindow::CreateControls() {
    Caption = new QLabel(this);
    SetUpLabel(*Caption, QStringLiteral("Caption"), QString(), 0, 0);

    Grid = new StepsGrid(this, [this] { CopySelection(); });
    Grid->setObjectName(QStringLiteral("StepsGrid"));
    Grid->setAccessibleName(QStringLiteral("Матрица шага"));
    SetUpGridView(*Grid);
    Grid->setModel(model_);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drawn as the working grid is.
    DeriveColours(*Grid, UseInactiveBorderAsBase);
    Grid->setItemDelegate(new ChangedCellDelegate(Grid));

    Lines = new StepLinesView(this);
    Exchanges = MakeLine(this, QStringLiteral("Exchanges"), QStringLiteral("Перестановки строк"), 2);
    Ending = MakeLine(this, QStringLiteral("Ending"), QStringLiteral("Итог решения"), 3);
    Back = MakeButton(this, QStringLiteral("Back"), QStringLiteral("Назад"));
    Forward = MakeButton(this, QStringLiteral("Forward"), QStringLiteral("Вперёд"));
    SaveButton = MakeButton(this, QStringLiteral("SaveSteps"), QStringLiteral("Сохранить шаги…"));
    PrintButton = MakeButton(this, QStringLiteral("PrintSteps"), QStringLiteral("Печать…"));
    connect(Back, &QPushButton::clicked, this, &StepsWindow::StepBack);
    connect(Forward, &QPushButton::clicked, this, &StepsWindow::StepForward);
    for (QPushButton* button : {Back, Forward}) button->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Back);
    buttons->addWidget(Forward);
    buttons->addWidget(SaveButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption);
    layout->addWidget(Grid, 1);
    layout->addWidget(Lines);
    layout->addWidget(Exchanges);
    layout->addWidget(Ending);
    layout->addLayout(buttons);
    setTabOrder(Grid, Lines);
    setTabOrder(Lines, Back);
    setTabOrder(Back, Forward);
    setTabOrder(Forward, SaveButton);
    setTabOrder(SaveButton, PrintButton);
}

// The menu entries carry mnemonics; the buttons, like "Назад" and "Вперёд", none.
void StepsWindow::AddDocumentActions() {
    const auto add = [this](const QString& text, QKeySequence keys, void (StepsSaving::*run)(std::shared_ptr<const StepRecord>)) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        // Through std::invoke, as in GridMenu: g++ 12's vptr check misreads a member-pointer
        // call on a member inside a lambda that captures this.
        connect(action, &QAction::triggered, this,
                [this, run] { std::invoke(run, *saving_, model_->SharedRecord()); });
        addAction(action);
        return action;
    };
    save_ = add(QStringLiteral("&Сохранить шаги…"), QKeySequence(Qt::CTRL | Qt::Key_S), &StepsSaving::SaveWithDialog);
    print_ = add(QStringLiteral("&Печать…"), QKeySequence(Qt::CTRL | Qt::Key_P), &StepsSaving::PrintWithDialog);
    connect(SaveButton, &QPushButton::clicked, save_, &QAction::trigger);
    connect(PrintButton, &QPushButton::clicked, print_, &QAction::trigger);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grid->addActions({save_, print_});
}

void StepsWindow::SetHandlerRunner(std::function<void(const std::function<void()>&)> runner) {
    saving_->SetHandlerRunner(std::move(runner));
}

// The window's keys, all in one table: each moves between the steps with Alt anywhere
// in the window, and alone on the buttons, which then keep it from moving the focus.
const StepsWindow::StepKey StepsWindow::kStepKeys[] = {
    {Qt::Key_Left, &StepsWindow::StepBack},
    {Qt::Key_Right, &StepsWindow::StepForward},
    {Qt::Key_Home, &StepsWindow::ShowFirstStep},
    {Qt::Key_End, &StepsWindow::ShowLastStep},
};

void StepsWindow::AddStepKeys() {
    for (const StepKey& key : kStepKeys) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(Qt::ALT | key.key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, key.move);
        addAction(action);
    }
}

void StepsWindow::ShowRecord(std::shared_ptr<const StepRecord> record) { model_->SetRecord(std::move(record)); }

void StepsWindow::Clear() {
    model_->SetRecord(nullptr);
    close();
}

void StepsWindow::Open() {
    if (focusWidget() == nullptr) Grid->setFocus();
    show();
    raise();
    activateWindow();
}

void StepsWindow::ShowStep(std::int32_t step) { model_->ShowStep(step); }
void StepsWindow::StepBack() { ShowStep(model_->ShownStep() - 1); }
void StepsWindow::StepForward() { ShowStep(model_->ShownStep() + 1); }
void StepsWindow::ShowFirstStep() { ShowStep(0); }
void StepsWindow::ShowLastStep() { ShowStep(model_->LastStep()); }

void StepsWindow::UpdateControls() {
    const StepRecord* record = model_->Record();
    const std::int32_t step = model_->ShownStep();
    const bool hasSteps = record != nullptr && record->StepCount() > 0;
    Caption->setText(hasSteps ? StepCaption(step, record->N()) : QString());
    Caption->setAccessibleName(Caption->text());
    Exchanges->setPlainText(hasSteps ? ExchangesLine(record->ExchangesOf(step)) : QString());
    Lines->setPlainText(record != nullptr ? StepLinesText(*record, step) : QString());
    Ending->setPlainText(record != nullptr ? EndingLine(*record) : QString());

    const bool canGoBack = step > 0;
    const bool canGoForward = step < model_->LastStep();
    // A button about to be disabled hands the focus to the other one, so that the keys
    // that moved to the end can move back.
    if (!canGoBack && Back->hasFocus() && canGoForward) Forward->setFocus();
    if (!canGoForward && Forward->hasFocus() && canGoBack) Back->setFocus();
    Back->setEnabled(canGoBack);
    Forward->setEnabled(canGoForward);
    for (QAction* action : {save_, print_})
        if (action != nullptr) action->setEnabled(hasSteps);
    SaveButton->setEnabled(hasSteps);
    PrintButton->setEnabled(hasSteps);
}

void StepsWindow::CopySelection() {
    const std::optional<QRect> items = SelectedItems(*Grid);
    if (!items) return;
    const CellBlock block{StepsModel::BlockColumn(items->left()), StepsModel::BlockRow(items->top()),
                          StepsModel::BlockColumn(items->right()), StepsModel::BlockRow(items->bottom())};
    const std::string text =
        BlockText(block, [this](std::int32_t column, std::int32_t row) { return model_->TextAt(column, row); });
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void StepsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// On a button, the plain keys move between the steps instead of the focus.
bool StepsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Back || watched == Forward)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            for (const StepKey& stepKey : kStepKeys)
                if (key->key() == stepKey.key) {
                    std::invoke(stepKey.move, this);
                    return true;
                }
    }
    return QWidget::eventFilter(watched, event);
}

void StepsWindow::changeEvent(QEvent* event) {
    PassActivationToBlockingWindow(aboutDialog_, *this, *event);
    QWidget::changeEvent(event);
}

}  // namespace kvento
