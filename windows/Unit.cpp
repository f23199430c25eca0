// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Appearance.h"
#include "CGauge.h"
#include "DecimalSeparator.h"
#include "DerivedColours.h"
#include "ErrorBox.h"
#include "FileActions.h"
#include "Glyphs.h"
#include "KeepAnswering.h"
#include "MainWindowDisplay.h"
#include "StepsWindow.h"
#include "StringGrid.h"
#include "Unit2.h"

namespace {

// The extent of the controls: the scroll area scrolls when the window is smaller.
constexpr QSize kControlsExtent{856, 438};

QPushButton* MakeButton(QWidget* surface, const QString& name, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, surface);
    button->setObjectName(name);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setGeometry(geometry);
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

void SetGlyph(QPushButton* button, const kvento::Glyph& glyph) {
    button->setIcon(glyph.icon);
    button->setIconSize(glyph.size);
}

kvento::StringGrid* MakeGrid(QWidget* surface, kvento::CellGrid& grid, const QString& name,
                             const QString& accessibleName, const QRect& geometry) {
    auto* view = new kvento::StringGrid(grid, surface);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setGeometry(geometry);
    return view;
}

}  // namespace

TForm1::TForm1(kvento::MessageBoxes& boxes, QWidget* parent) : QWidget(parent), boxes_(boxes) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Квенто"));
    setFont(kvento::WindowFont());
    CreateControls();
    display_ = std::make_unique<kvento::MainWindowDisplay>(
        kvento::MainWindowDisplay::Controls{Edit1, Label2, Label3, Label4, StringGrid1, StringGrid2, StringGrid3, BitBtn2,
                                            CGauge1},
        boxes_);
    SetTabOrder();
    ConnectHandlers();
    steps_ = new kvento::StepsWindow(*this);
    steps_->SetHandlerRunner([this](const std::function<void()>& handler) { RunHandler(handler); });
    files_ = new kvento::FileActions({*this, [this](const std::function<void()>& handler) { RunHandler(handler); },
                                      [this](kvento::TextRows rows, kvento::CellTable::Room room) {
                                          OpenSystem(std::move(rows), std::move(room));
                                      },
                                      workbench_});
    CreateActions();
    // The size and place the window takes once restored; it starts maximised.
    resize(600, 800);
    move(50, 50);
    Edit1->setFocus();
}

TForm1::~TForm1() {
    // The views go before the grids they show.
    delete scrollArea_;
}

void TForm1::CreateControls() {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    surface_ = new QWidget;
    surface_->setObjectName(QStringLiteral("Surface"));
    surface_->setFixedSize(kControlsExtent);
    scrollArea_->setWidget(surface_);

    // Drawn on the window's surface first, so that the controls stand over them.
    Label1 = new QLabel(surface_);
    kvento::SetUpLabel(*Label1, QStringLiteral("Label1"), QStringLiteral("Введите количество неизвестных:"), 20, 20);
    CGauge1 = new TCGauge(surface_);
    CGauge1->setObjectName(QStringLiteral("CGauge1"));
    CGauge1->setAccessibleName(QStringLiteral("Ход решения"));
    CGauge1->setGeometry(69, 345, 356, 21);
    CGauge1->SetForeColor(kvento::kNavy);
    CGauge1->hide();
    Label2 = new QLabel(surface_);
    kvento::SetUpLabel(*Label2, QStringLiteral("Label2"), QStringLiteral("Думаю"), 20, 345);
    Label2->hide();
    Label3 = new QLabel(surface_);
    kvento::SetUpLabel(*Label3, QStringLiteral("Label3"), QStringLiteral("Исходная матрица:"), 20, 98);
    Label3->hide();
    Label4 = new QLabel(surface_);
    kvento::SetUpLabel(*Label4, QStringLiteral("Label4"), QStringLiteral("Треугольная матрица:"), 448, 98);
    Label4->hide();

    Edit1 = new QLineEdit(surface_);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label1->text());
    Edit1->setGeometry(244, 18, 24, 24);
    Label1->setBuddy(Edit1);

    StringGrid1 = MakeGrid(surface_, workbench_.Grids().working, QStringLiteral("StringGrid1"),
                           QStringLiteral("Треугольная матрица"), QRect(448, 128, 408, 142));
    kvento::DeriveColours(*StringGrid1, kvento::UseInactiveBorderAsBase);
    StringGrid1->hide();
    BitBtn1 = MakeButton(surface_, QStringLiteral("BitBtn1"), QStringLiteral("&Ввести"), QRect(20, 60, 836, 31));
    SetGlyph(BitBtn1, kvento::AllGlyph());
    BitBtn2 = MakeButton(surface_, QStringLiteral("BitBtn2"), QStringLiteral("Найти неизвестные переменные"),
                         QRect(20, 293, 836, 31));
    SetGlyph(BitBtn2, kvento::OkGlyph());
    // Drawn as the window's default button; Enter reaches it through keyPressEvent.
    BitBtn2->setDefault(true);
    BitBtn2->hide();
    StringGrid2 = MakeGrid(surface_, workbench_.Grids().results, QStringLiteral("StringGrid2"),
                           QStringLiteral("Значения"), QRect(20, 344, 836, 44));
    StringGrid2->hide();
    BitBtn4 = MakeButton(surface_, QStringLiteral("BitBtn4"), QStringLiteral("Выход"), QRect(448, 408, 408, 30));
    SetGlyph(BitBtn4, kvento::CancelGlyph());
    StringGrid3 = MakeGrid(surface_, workbench_.Grids().source, QStringLiteral("StringGrid3"),
                           QStringLiteral("Исходная матрица"), QRect(20, 128, 408, 142));
    StringGrid3->SetRowHeight(1, 14);
    StringGrid3->hide();
    Button1 = MakeButton(surface_, QStringLiteral("Button1"), QStringLiteral("О программе"), QRect(20, 408, 408, 30));
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {Edit1, StringGrid1, BitBtn1, BitBtn2, StringGrid2, BitBtn4, StringGrid3, Button1};
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunHandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunHandler([this] { BitBtn2Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { RunHandler([this] { BitBtn4Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(); }); });
    for (kvento::StringGrid* grid : {StringGrid1, StringGrid2, StringGrid3})
        grid->SetHandlerRunner([this](const std::function<void()>& handler) { RunHandler(handler); });
}

// The window's actions and their keys, all in one table; the grids' menus show them.
void TForm1::CreateActions() {
    struct Entry {
        QAction*& action;
        QString text;
        QKeySequence key;
        std::function<void()> handler;
        bool enabledAtStart;
    };
    const Entry entries[] = {
        {openSystem_, QStringLiteral("О&ткрыть систему…"), QKeySequence(Qt::CTRL | Qt::Key_O),
         [this] { files_->OpenWithDialog(); }, true},
        {saveSystem_, QStringLiteral("&Сохранить систему…"), QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] { files_->SaveWithDialog(kvento::GridRole::Source); }, true},
        {showSteps_, QStringLiteral("Показать &шаги…"), QKeySequence(Qt::Key_F3), [this] { steps_->Open(); }, false},
    };
    for (const Entry& entry : entries) {
        entry.action = new QAction(entry.text, this);
        entry.action->setShortcut(entry.key);
        entry.action->setShortcutContext(Qt::WindowShortcut);
        entry.action->setShortcutVisibleInContextMenu(true);
        entry.action->setEnabled(entry.enabledAtStart);
        addAction(entry.action);
        connect(entry.action, &QAction::triggered, this, [this, handler = entry.handler] { RunHandler(handler); });
    }
    files_->AddToGridMenus(*StringGrid3, *StringGrid1, *StringGrid2, openSystem_, saveSystem_);
    StringGrid1->ContextMenu().AddActions({showSteps_});
}

void TForm1::SetAboutDialog(QWidget& dialog) {
    aboutDialog_ = &dialog;
    steps_->SetAboutDialog(dialog);
}

void TForm1::RunHandler(const std::function<void()>& handler) {
    kvento::ShowErrorsOf(boxes_, [&] {
        // However the handler ends, the window is drawn as it stands before any box shows.
        struct AtEnd {
            kvento::MainWindowDisplay& display;
            ~AtEnd() { display.EndDrawingDuringHandler(); }
        } atEnd{*display_};
        handler();
    });
}

kvento::SolveDisplay& TForm1::SolveRequests() { return *display_; }

// A set-up and a solve write the grids under the user's edits: each closes any open
// editor first and clears the history of every grid it changed, also when it fails.
// A set-up, even one that fails, takes the record of the last solve away.
void TForm1::BitBtn1Click() {
    const kvento::ProgramWrites writes[] = {kvento::ProgramWrites(*StringGrid3), kvento::ProgramWrites(*StringGrid1),
                                            kvento::ProgramWrites(*StringGrid2)};
    steps_->Clear();
    showSteps_->setEnabled(false);
    workbench_.SetUp(*display_);
}

// The solve is recorded step by step; the view of the steps takes the record, whole or
// as far as the solve came, when the handler ends, however it ends.
void TForm1::BitBtn2Click() {
    const kvento::ProgramWrites writes[] = {kvento::ProgramWrites(*StringGrid3), kvento::ProgramWrites(*StringGrid1),
                                            kvento::ProgramWrites(*StringGrid2)};
    try {
        workbench_.SolveRecorded(SolveRequests());
    } catch (...) {
        ShowStepRecord();
        throw;
    }
    ShowStepRecord();
}

void TForm1::ShowStepRecord() {
    steps_->ShowRecord(workbench_.Record());
    showSteps_->setEnabled(true);
}

void TForm1::BitBtn4Click() { close(); }

void TForm1::Button1Click() {
    // Disabling the window takes the focus from its control for good.
    focusBeforeDialog_ = focusWidget();
    setEnabled(false);
    if (aboutDialog_ != nullptr) aboutDialog_->setVisible(true);
}

// A file's cells may be many: the window goes on answering the window system while they
// go in, and is drawn again once they all are.
void TForm1::OpenSystem(kvento::TextRows rows, kvento::CellTable::Room room) {
    kvento::KeepAnswering answering(*this);
    Edit1->setText(QString::number(rows.size()));
    BitBtn1Click();
    workbench_.Grids().source.TakeBodyRoom(std::move(room));
    PasteIntoSourceGrid(std::move(rows), [&answering] { answering.Turn(); });
}

// The grid's own paste, so that the rows are one change of its history.
void TForm1::PasteIntoSourceGrid(kvento::TextRows rows, const std::function<void()>& meanwhile) {
    StringGrid3->PasteRows(1, 1, std::move(rows), meanwhile);
}

bool TForm1::IsPressable(const QPushButton* button) { return !button->isHidden() && button->isEnabled(); }

bool TForm1::ButtonHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QAbstractButton*>(focus) != nullptr && isAncestorOf(focus);
}

// The keys that the control with the focus does not keep.
void TForm1::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // BitBtn2 is the window's default button.
                if (!ButtonHasFocus() && IsPressable(BitBtn2)) BitBtn2->click();
                return;
            case Qt::Key_Escape:
                // BitBtn4 is the window's cancel button.
                if (IsPressable(BitBtn4)) BitBtn4->click();
                return;
            default:
                // On a button the accelerator of "&Ввести" works without Alt.
                if (ButtonHasFocus() && event->text().toUpper() == QStringLiteral("В") && IsPressable(BitBtn1)) {
                    BitBtn1->click();
                    return;
                }
                break;
        }
    }
    QWidget::keyPressEvent(event);
}

// The view of the steps closes with the main window.
void TForm1::closeEvent(QCloseEvent* event) {
    steps_->close();
    QWidget::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) kvento::ReadDecimalSeparatorFromLocale();
    PassActivationToBlockingWindow(aboutDialog_, *this, *event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && focusBeforeDialog_ != nullptr) {
        focusBeforeDialog_->setFocus(Qt::OtherFocusReason);
        focusBeforeDialog_ = nullptr;
    }
    QWidget::changeEvent(event);
}
