// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "ApplicationTitle.h"
#include "DialogFrame.h"

namespace kvento {
namespace {

QString BoxName(QMessageBox::Icon icon) {
    return icon == QMessageBox::Critical ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox");
}

// On Wayland no client places its windows: a box whose parent is the owner is placed by
// the compositor over it. Elsewhere the box has no parent and is centred on the screen.
QWidget* ParentFor(QWidget* owner) {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? owner : nullptr;
}

// What a box's window is made with: the main window it belongs to, if any, and the rule
// of its own frame. (On Wayland the compositor is told of it as of every modal window.)
struct BoxWindow {
    QWidget* owner;
    const OwnFrameRule& ownFrame;
};

// The box's own window is made at once, to be transient for the owner's before it is
// shown; it stays a window of its own, centred as before. Where Qt would frame it, the box
// frames itself.
void MakeBoxWindow(QWidget& box, const BoxWindow& window) {
    box.setWindowFlags(kDialogFlags);
    if (window.owner != nullptr && window.owner->windowHandle() != nullptr) {
        if (window.ownFrame(*window.owner)) new DialogFrame(box);
        box.winId();
        box.windowHandle()->setTransientParent(window.owner->windowHandle());
    }
}

void ShowBox(QMessageBox::Icon icon, const QString& text, const BoxWindow& window) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton, ParentFor(window.owner));
    // Before the flags: a message box given a modality takes a dialog's default flags again.
    box.setWindowModality(Qt::ApplicationModal);
    MakeBoxWindow(box, window);
    box.setObjectName(BoxName(icon));
    // Cell texts reach these boxes as typed: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// The same box for a text too long for a label: the text in a read-only, wrapped,
// scrollable area of bounded size, whole, so that it can be read and copied. A label
// would lay out and draw all of it, and grow beyond the screen.
void ShowLongBox(QMessageBox::Icon icon, const QString& text, const BoxWindow& window) {
    QDialog box(ParentFor(window.owner));
    box.setWindowModality(Qt::ApplicationModal);
    MakeBoxWindow(box, window);
    box.setObjectName(BoxName(icon));
    box.setWindowTitle(ApplicationTitle());

    auto* iconLabel = new QLabel(&box);
    iconLabel->setObjectName(QStringLiteral("BoxIcon"));
    if (icon == QMessageBox::Critical) {
        // The icon the short box shows, at its size.
        const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        iconLabel->setPixmap(box.style()
                                 ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                                 .pixmap(QSize(extent, extent), box.devicePixelRatio()));
    }
    iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* area = new QPlainTextEdit(&box);
    area->setObjectName(QStringLiteral("BoxText"));
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break anywhere, in time that grows with the text's length alone: looking for
    // word boundaries first takes time that grows with the square of a word's length,
    // and a pasted cell may hold a megabyte without a space.
    area->setWordWrapMode(QTextOption::WrapAnywhere);
    area->setUndoRedoEnabled(false);
    area->setPlainText(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addWidget(area, 1);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);

    // Some 80 columns by 25 lines, and never more than three quarters of the screen.
    const QFontMetrics metrics(area->font());
    QSize size(metrics.averageCharWidth() * 80 + iconLabel->sizeHint().width(), metrics.lineSpacing() * 25);
    // The box's own frame, where it has one, lies round that.
    box.resize(size.boundedTo(box.screen()->availableGeometry().size() * 3 / 4).grownBy(box.contentsMargins()));

    // Enter and Space press OK; Esc closes the box as OK does.
    ok->setFocus();
    box.exec();
}

// Beyond this length, or this many lines, a message box would not fit a small screen.
constexpr qsizetype kLongestLabelText = 1024;
constexpr qsizetype kMostLabelLines = 24;

bool IsLong(const QString& text) {
    if (text.size() > kLongestLabelText) return true;
    const qsizetype lines = text.count(QLatin1Char('\n')) + text.count(QChar(QChar::LineSeparator)) +
                            text.count(QChar(QChar::ParagraphSeparator)) + 1;
    return lines > kMostLabelLines;
}

void Show(QMessageBox::Icon icon, const QString& text, const BoxWindow& window) {
    if (IsLong(text)) {
        ShowLongBox(icon, text, window);
    } else {
        ShowBox(icon, text, window);
    }
}

}  // namespace

void SystemMessageBoxes::SetOwner(QWidget* mainWindow) { owner_ = mainWindow; }

void SystemMessageBoxes::SetOwnFrameRule(OwnFrameRule rule) { ownFrame_ = std::move(rule); }


void SystemMessageBoxes::ShowError(const QString& text) {
    Show(QMessageBox::Critical, text, {owner_, ownFrame_});
}

void SystemMessageBoxes::ShowMessage(const QString& text) {
    Show(QMessageBox::NoIcon, text, {owner_, ownFrame_});
}

}  // namespace kvento
