#include "MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "ApplicationTitle.h"

namespace kvento {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox"));
    // Cell texts reach these boxes as typed: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void SystemMessageBoxes::ShowError(const QString& text) { ShowBox(QMessageBox::Critical, text); }

void SystemMessageBoxes::ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

}  // namespace kvento
