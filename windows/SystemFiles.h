#pragma once

// Systems in files for the main window: Ctrl+O opens one, Ctrl+S saves the source
// grid's, and a file dropped on the window or named on the command line opens as Ctrl+O
// does. Opening reads and checks the whole file first, so a file that cannot be read or
// is malformed changes nothing; then the file's number of lines is typed into Edit1, the
// set-up runs as "Ввести" does, and the rows are put into the source grid from its
// first cell as a paste does. The dialogs start in the folder last used in this run;
// nothing is kept between runs.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "TabSeparated.h"

class QAction;
class TForm1;

namespace kvento {

class CellGrid;
class StringGrid;

class SystemFiles : public QObject {
    Q_OBJECT

public:
    explicit SystemFiles(TForm1& window);

    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }

    // The file entries of the grids' menus: open and save in the source grid's; in the
    // working and results grids', a save of what they hold. A save entry is enabled
    // while there is something to save.
    void AddToGridMenus(StringGrid& source, StringGrid& working, StringGrid& results);

    // The file named on the command line, if any, opened once the event loop runs, as a
    // handler of its own: an error in it is shown and the program goes on.
    void OpenLater(const QStringList& arguments);

    // Both run inside the window's handler: their errors reach the error box.
    void Open(const QString& path);
    void Save(const QString& path, const TextRows& rows);

    // The block a save writes from a grid: rows 1 to n of columns 1 to n + 1, or of the
    // results, row 1 of columns 1 to n; n is the source grid's number of unknowns.
    // Empty when the source grid has no "Сумма" header or n < 1.
    TextRows SavedBlock(const CellGrid& grid, bool results) const;
    // Whether a set-up has given the source grid at least one unknown.
    bool CanSave() const;

    // Asks for a name and saves the block; does nothing when it is empty.
    void SaveWithDialog(const TextRows& rows);
    void OpenWithDialog();

private:
    TForm1& window_;
    QAction* open_;
    QAction* save_;
    QString folder_;
    QList<QAction*> menuSaves_;
};

}  // namespace kvento
