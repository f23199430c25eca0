#include "Unit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "Appearance.h"
#include "CGauge.h"
#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "FailureMessage.h"
#include "Glyphs.h"
#include "MessageBoxes.h"
#include "RandomGenerator.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "StepRecorder.h"
#include "StepsWindow.h"
#include "StringGrid.h"
#include "SystemFiles.h"
#include "Unit2.h"

TForm1* Form1 = nullptr;

namespace {

// The extent of the controls: the scroll area scrolls when the window is smaller.
constexpr QSize kControlsExtent{856, 438};

int ToGaugeRange(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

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
                             const QString& accessibleName, const QRect& geometry, const QColor& colour) {
    auto* view = new kvento::StringGrid(grid, surface);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setGeometry(geometry);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, colour);
    view->setPalette(palette);
    return view;
}

}  // namespace

TForm1::TForm1(kvento::MessageBoxes& boxes, QWidget* parent) : QWidget(parent), boxes_(boxes) {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Квенто"));
    setFont(kvento::WindowFont());
    CreateControls();
    SetTabOrder();
    ConnectHandlers();
    files_ = new kvento::SystemFiles(*this);
    files_->AddToGridMenus(*StringGrid3, *StringGrid1, *StringGrid2);
    CreateStepsView();
    setAcceptDrops(true);
    // The size and place the window takes once restored; it starts maximised.
    resize(600, 800);
    move(50, 50);
    Edit1->setFocus();
}

TForm1::~TForm1() {
    // The views go before the grids they show.
    delete scrollArea_;
    if (Form1 == this) Form1 = nullptr;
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

    StringGrid1 = MakeGrid(surface_, grids_.working, QStringLiteral("StringGrid1"), QStringLiteral("Треугольная матрица"),
                           QRect(448, 128, 408, 142), kvento::InactiveBorder(palette()));
    StringGrid1->hide();
    BitBtn1 = MakeButton(surface_, QStringLiteral("BitBtn1"), QStringLiteral("&Ввести"), QRect(20, 60, 836, 31));
    SetGlyph(BitBtn1, kvento::AllGlyph());
    BitBtn2 = MakeButton(surface_, QStringLiteral("BitBtn2"), QStringLiteral("Найти неизвестные переменные"),
                         QRect(20, 293, 836, 31));
    SetGlyph(BitBtn2, kvento::OkGlyph());
    // Drawn as the window's default button; Enter reaches it through keyPressEvent.
    BitBtn2->setDefault(true);
    BitBtn2->hide();
    StringGrid2 = MakeGrid(surface_, grids_.results, QStringLiteral("StringGrid2"), QStringLiteral("Значения"),
                           QRect(20, 344, 836, 44), palette().color(QPalette::Base));
    StringGrid2->hide();
    BitBtn4 = MakeButton(surface_, QStringLiteral("BitBtn4"), QStringLiteral("Выход"), QRect(448, 408, 408, 30));
    SetGlyph(BitBtn4, kvento::CancelGlyph());
    StringGrid3 = MakeGrid(surface_, grids_.source, QStringLiteral("StringGrid3"), QStringLiteral("Исходная матрица"),
                           QRect(20, 128, 408, 142), palette().color(QPalette::Base));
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

void TForm1::CreateStepsView() {
    steps_ = new kvento::StepsWindow(*this);
    showSteps_ = new QAction(QStringLiteral("Показать шаги…"), this);
    showSteps_->setShortcut(QKeySequence(Qt::Key_F3));
    showSteps_->setShortcutContext(Qt::WindowShortcut);
    showSteps_->setShortcutVisibleInContextMenu(true);
    showSteps_->setEnabled(false);
    addAction(showSteps_);
    connect(showSteps_, &QAction::triggered, this, [this] { RunHandler([this] { steps_->Open(); }); });
    StringGrid1->ContextMenu().AddActions({showSteps_});
}

void TForm1::RunHandler(const std::function<void()>& handler) {
    kvento::ShowErrorsOf(boxes_, [&] {
        // However the handler ends, the window is drawn as it stands before any box shows.
        struct AtEnd {
            TForm1& form;
            ~AtEnd() { form.EndDrawingDuringHandler(); }
        } atEnd{*this};
        handler();
    });
}

void TForm1::EndDrawingDuringHandler() {
    // Beneath the child controls again, as created: under the results grid wherever it shows.
    Label2->stackUnder(Label3);
    CGauge1->stackUnder(Label2);
    if (!StringGrid1->updatesEnabled()) StringGrid1->setUpdatesEnabled(true);
}

// A set-up and a solve write the grids under the user's edits: each closes any open
// editor first and clears the history of every grid it changed, also when it fails.
// A set-up, even one that fails, takes the record of the last solve away.
void TForm1::BitBtn1Click() {
    const kvento::ProgramWrites writes[] = {kvento::ProgramWrites(*StringGrid3), kvento::ProgramWrites(*StringGrid1),
                                            kvento::ProgramWrites(*StringGrid2)};
    steps_->Clear();
    showSteps_->setEnabled(false);
    kvento::SetUpMatrix(*this, grids_);
}

namespace {

// The window's display, with the message a solve shows kept for its record.
class MessageKeeper : public kvento::SolveDisplay {
public:
    explicit MessageKeeper(kvento::SolveDisplay& window) : window_(window) {}
    const std::string& Message() const { return message_; }

    void SetProgress(std::int64_t progress) override { window_.SetProgress(progress); }
    void SetMaxValue(std::int64_t maxValue) override { window_.SetMaxValue(maxValue); }
    void SetGaugeVisible(bool visible) override { window_.SetGaugeVisible(visible); }
    void SetThinkingLabelVisible(bool visible) override { window_.SetThinkingLabelVisible(visible); }
    void ShowWorkingGrid() override { window_.ShowWorkingGrid(); }
    void ShowWorkingGridCaption() override { window_.ShowWorkingGridCaption(); }
    void ShowMessage(const std::string& text) override {
        message_ = text;
        window_.ShowMessage(text);
    }

private:
    kvento::SolveDisplay& window_;
    std::string message_;
};

}  // namespace

// The solve is recorded step by step; the view of the steps takes the record, whole or
// as far as the solve came, when the handler ends, however it ends.
void TForm1::BitBtn2Click() {
    const kvento::ProgramWrites writes[] = {kvento::ProgramWrites(*StringGrid3), kvento::ProgramWrites(*StringGrid1),
                                            kvento::ProgramWrites(*StringGrid2)};
    kvento::StepRecorder recorder(grids_.source);
    MessageKeeper display(*this);
    try {
        kvento::Solve(grids_, display, kvento::ProgramRandomGenerator(), recorder.Listener());
    } catch (...) {
        steps_->ShowRecord(recorder.Failed(kvento::FailureMessage()));
        showSteps_->setEnabled(true);
        throw;
    }
    steps_->ShowRecord(recorder.Solved(display.Message()));
    showSteps_->setEnabled(true);
}

void TForm1::BitBtn4Click() { close(); }

// The About dialog is created after the main window, so it is reached by its name.
void TForm1::Button1Click() {
    // Disabling the window takes the focus from its control for good.
    focusBeforeDialog_ = focusWidget();
    setEnabled(false);
    Form2->setVisible(true);
}

void TForm1::TypeUnknownCount(const QString& text) { Edit1->setText(text); }

// A paste from the first cell: the first change of the source grid's history.
void TForm1::PasteIntoSourceGrid(const kvento::TextRows& rows) { StringGrid3->PasteRows(1, 1, rows); }

namespace {

// The one local file a drag brings, or an empty path.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (isEnabled() && !DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    RunHandler([this, path] { files_->Open(path); });
}

std::string TForm1::Edit1Text() { return Edit1->text().toStdString(); }

void TForm1::SetControlVisible(kvento::Control control, bool visible) {
    using kvento::Control;
    switch (control) {
        case Control::Label2: return SetThinkingLabelVisible(visible);
        case Control::Label3: return Label3->setVisible(visible);
        case Control::Label4: return Label4->setVisible(visible);
        case Control::StringGrid1: return StringGrid1->setVisible(visible);
        case Control::StringGrid2: return StringGrid2->setVisible(visible);
        case Control::StringGrid3: return StringGrid3->setVisible(visible);
        case Control::BitBtn2: return BitBtn2->setVisible(visible);
        case Control::CGauge1: return SetGaugeVisible(visible);
    }
}

void TForm1::SetProgress(std::int64_t progress) { CGauge1->SetProgress(ToGaugeRange(progress)); }

void TForm1::SetMaxValue(std::int64_t maxValue) { CGauge1->SetMaxValue(ToGaugeRange(maxValue)); }

// The gauge and its label lie within the results grid, which a set-up has always shown
// by the time a solve runs: they are raised above it and drawn at once, so that a long
// solve shows its progress while the window takes no messages.
void TForm1::SetGaugeVisible(bool visible) {
    CGauge1->setVisible(visible);
    if (visible) {
        CGauge1->raise();
        CGauge1->repaint();
    }
}

void TForm1::SetThinkingLabelVisible(bool visible) {
    Label2->setVisible(visible);
    if (visible) {
        Label2->raise();
        Label2->repaint();
    }
}

// Shown in the middle of a solve, the working grid is drawn whole at once, with the block
// as copied, and then kept as drawn until the handler ends: the window takes no events
// meanwhile, and a grid half laid out or changing under the user's eyes would mislead.
void TForm1::ShowWorkingGrid() {
    if (!StringGrid1->isHidden()) return;
    StringGrid1->show();
    StringGrid1->DrawNow();
    StringGrid1->setUpdatesEnabled(false);
}

void TForm1::ShowWorkingGridCaption() { Label4->show(); }

// The box's own event loop lets the window draw what it holds now.
void TForm1::ShowMessage(const std::string& text) {
    EndDrawingDuringHandler();
    boxes_.ShowMessage(QString::fromStdString(text));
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
    PassActivationToBlockingWindow(*this, *event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && focusBeforeDialog_ != nullptr) {
        focusBeforeDialog_->setFocus(Qt::OtherFocusReason);
        focusBeforeDialog_ = nullptr;
    }
    QWidget::changeEvent(event);
}
