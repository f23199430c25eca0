// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Both windows as the program creates them, shown and active, with boxes that record.

#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "CGauge.h"
#include "CellGridModel.h"
#include "RecordingMessageBoxes.h"
#include "StringGrid.h"
#include "Unit.h"
#include "Unit2.h"

namespace kvento::test {

// Types text as a keyboard does: each key goes to whichever widget has the focus then,
// and the event loop runs between keys, as it does between a user's keystrokes.
inline void TypeText(const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
}

class MainWindowFixture {
public:
    RecordingMessageBoxes boxes;
    std::unique_ptr<TForm1> form1 = std::make_unique<TForm1>(boxes);
    std::unique_ptr<TForm2> form2 = std::make_unique<TForm2>(*form1);

    // As main does: the About dialog, made after the main window, handed to it.
    MainWindowFixture() { form1->SetAboutDialog(*form2); }
    // The windows with other boxes than the recording ones, such as the real ones.
    explicit MainWindowFixture(MessageBoxes& shown) : form1(std::make_unique<TForm1>(shown)) {
        form1->SetAboutDialog(*form2);
    }
    // A main window of a class derived from TForm1, made with the recording boxes.
    explicit MainWindowFixture(const std::function<std::unique_ptr<TForm1>(MessageBoxes&)>& make)
        : form1(make(boxes)) {
        form1->SetAboutDialog(*form2);
    }

    // Shown restored rather than maximised, at a size that holds every control (they
    // reach 856 by 438), so that all of them are on the screen of the offscreen platform.
    bool Show() {
        form1->resize(900, 500);
        form1->show();
        form1->activateWindow();
        return QTest::qWaitForWindowActive(form1.get());
    }

    // Types the number of unknowns and presses "Ввести" with the mouse.
    void SetUp(const QString& unknowns) {
        form1->Edit1->setFocus();
        form1->Edit1->selectAll();
        TypeText(unknowns);
        QTest::mouseClick(form1->BitBtn1, Qt::LeftButton);
    }

    // Writes a row of the source grid as the user would: typing into each cell.
    void TypeRow(int row, const QStringList& cells) {
        StringGrid* grid = form1->StringGrid3;
        grid->setFocus();
        for (int column = 0; column < cells.size(); ++column) {
            const QModelIndex cell = grid->Model().IndexOfCell(column + 1, row);
            grid->setCurrentIndex(cell);
            TypeText(cells[column]);
            PressKey(Qt::Key_Return);
        }
    }

    QString Cell(const CellGrid& grid, int column, int row) const {
        return QString::fromStdString(std::string(grid.GetCell(column, row)));
    }
};

}  // namespace kvento::test
