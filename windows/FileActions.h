// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's actions on files: open a system (Ctrl+O, or a file dropped on the
// window, or named on the command line), and save the system of a grid (Ctrl+S for the
// source grid's, the grids' menus for each). Each runs as a handler of the window, so
// that its errors reach the error box. The dialogs start in the folder last used in
// this run; nothing is kept between runs.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "CellTable.h"
#include "MatrixGrids.h"
#include "NameOnlyIconProvider.h"
#include "TabSeparated.h"

class QAction;
class QWidget;

namespace kvento {

class StringGrid;
class Workbench;

class FileActions : public QObject {
    Q_OBJECT

public:
    // What the file actions need of the main window.
    struct Window {
        QWidget& widget;  // the dialogs' parent, where files are dropped
        std::function<void(const std::function<void()>&)> runHandler;
        // The window's sequence for a file's cells: a set-up for as many unknowns as the
        // rows, then the rows pasted into the source grid, with room made for them.
        std::function<void(TextRows, CellTable::Room)> openRows;
        const Workbench& workbench;
    };

    explicit FileActions(Window window);

    // The entries of the grids' menus: the window's open and save actions in the source
    // grid's; in the working and results grids', a save of what they hold. A save is
    // enabled while there is a system to save; Ctrl+S stays the window's, and does
    // nothing when there is none.
    void AddToGridMenus(StringGrid& source, StringGrid& working, StringGrid& results, QAction* open, QAction* save);
    QAction* SaveAction() const { return save_; }

    // The file named on the command line, if any, opened once the event loop runs, as a
    // handler of its own: an error in it is shown and the program goes on.
    void OpenLater(const QStringList& arguments);

    // These run inside a handler of the window.
    // The file is read off the window's thread, under a progress dialog once it takes
    // 300 ms; a cancel there leaves the window as it was.
    void Open(const QString& path);
    void OpenWithDialog();
    // Asks for a name and saves the grid's block; does nothing when there is none. A
    // block of more cells than this is refused before the dialog, as a copy is.
    static constexpr std::int64_t kMostSavedCells = 10'000'000;
    void SaveWithDialog(GridRole grid);

protected:
    // A drag of one local file onto the window is taken, while the window is enabled,
    // and its drop opens the file.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window window_;
    // The dialogs' icons and types, told by name (NameOnlyIconProvider.h).
    NameOnlyIconProvider icons_;
    QAction* save_ = nullptr;
    QList<QAction*> menuSaves_;
    QString folder_;
    bool opening_ = false;
};

}  // namespace kvento
