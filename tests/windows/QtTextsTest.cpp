// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts read Russian once the program has installed Qt's translation: the cell
// editor's context menu and the file dialogs, which Qt draws itself.

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "QtTranslations.h"

namespace {

bool HasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic) return true;
    return false;
}

// The texts of a menu's entries, separators left out.
QStringList EntryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

}  // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void editorMenuAndFileDialogReadRussian();
};

void QtTextsTest::editorMenuAndFileDialogReadRussian() {
    QLineEdit before;
    const std::unique_ptr<QMenu> english(before.createStandardContextMenu());
    // Before: Qt's English, as the program showed it.
    QVERIFY(EntryTexts(*english).front().startsWith(QStringLiteral("&Undo")));

    QTranslator translator;
    QVERIFY2(kvento::InstallQtRussianTexts(translator), "qtbase_ru.qm under Qt's translations path");

    QLineEdit editor;
    const std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    const QStringList texts = EntryTexts(*menu);
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts) QVERIFY2(HasCyrillic(text), qPrintable(text));

    // Qt's own file dialog, as a desktop without a portal shows it: its labels.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    int russian = 0;
    for (const QLabel* label : labels) russian += HasCyrillic(label->text()) ? 1 : 0;
    QVERIFY2(russian >= 2, qPrintable(QStringLiteral("%1 of %2 labels in Russian").arg(russian).arg(labels.size())));
}

QTEST_MAIN(QtTextsTest)
#include "QtTextsTest.moc"
