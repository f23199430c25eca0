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

#include "ApplicationTitle.h"
#include "WaylandDialogs.h"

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

// A dialog's frame: a title and a close button, no maximise button wherever the program
// draws the frame itself.
constexpr Qt::WindowFlags kBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The box's own window is made at once, to be transient for the owner's before it is
// shown; it stays a window of its own, centred as before.
void MakeTransientFor(QWidget& box, QWidget* owner) {
    box.setWindowFlags(kBoxFlags);
    if (owner == nullptr || owner->windowHandle() == nullptr) return;
    box.winId();
    box.windowHandle()->setTransientParent(owner->windowHandle());
}

void ShowBox(QMessageBox::Icon icon, const QString& text, QWidget* owner, const WaylandDialogs* dialogs) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton, ParentFor(owner));
    MakeTransientFor(box, owner);
    if (dialogs != nullptr) dialogs->MarkModal(box);
    box.setObjectName(BoxName(icon));
    // Cell texts reach these boxes as typed: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// The same box for a text too long for a label: the text in a read-only, wrapped,
// scrollable area of bounded size, whole, so that it can be read and copied. A label
// would lay out and draw all of it, and grow beyond the screen.
void ShowLongBox(QMessageBox::Icon icon, const QString& text, QWidget* owner, const WaylandDialogs* dialogs) {
    QDialog box(ParentFor(owner));
    MakeTransientFor(box, owner);
    if (dialogs != nullptr) dialogs->MarkModal(box);
    box.setObjectName(BoxName(icon));
    box.setWindowTitle(ApplicationTitle());
    box.setWindowModality(Qt::ApplicationModal);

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
    box.resize(size.boundedTo(box.screen()->availableGeometry().size() * 3 / 4));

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

void Show(QMessageBox::Icon icon, const QString& text, QWidget* owner, const WaylandDialogs* dialogs) {
    if (IsLong(text)) {
        ShowLongBox(icon, text, owner, dialogs);
    } else {
        ShowBox(icon, text, owner, dialogs);
    }
}

}  // namespace

void SystemMessageBoxes::SetOwner(QWidget* mainWindow) { owner_ = mainWindow; }

void SystemMessageBoxes::MarkModalWith(const WaylandDialogs* dialogs) { dialogs_ = dialogs; }

void SystemMessageBoxes::ShowError(const QString& text) { Show(QMessageBox::Critical, text, owner_, dialogs_); }

void SystemMessageBoxes::ShowMessage(const QString& text) { Show(QMessageBox::NoIcon, text, owner_, dialogs_); }

}  // namespace kvento
