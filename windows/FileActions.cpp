// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileActions.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "BusyCursor.h"
#include "Errors.h"
#include "GridMenu.h"
#include "StartOptions.h"
#include "StringGrid.h"
#include "SystemFiles.h"
#include "Workbench.h"
#include "WorkOffThread.h"

namespace kvento {
namespace {

// The forms a file can take, each with the suffix a name without one gets in it; the last
// adds none. The open dialog lists every form it reads first.
struct FileForm {
    QString filter;
    QString suffix;
};

const QList<FileForm> kSaveForms = {
    {QStringLiteral("Таблицы с табуляцией (*.tsv *.tab *.txt)"), QStringLiteral("tsv")},
    {QStringLiteral("Таблицы CSV (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("Все файлы (*)"), QString()},
};
const QString kEveryReadForm = QStringLiteral("Все таблицы (*.tsv *.tab *.txt *.csv)");

// Qt's own dialog or the desktop's, modal to the window. When saving, the chosen filter
// decides the suffix of a name typed without one, and the dialog adds it before it asks
// whether to replace a file, so that the question names the file that will be written.
QString AskForFile(QWidget& window, QFileDialog::AcceptMode mode, const QString& title, const QString& folder,
                   QAbstractFileIconProvider& icons) {
    QFileDialog dialog(&window, title, folder);
    // Types told by name: Qt's own provider reads files on the window's thread.
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(mode);
    QStringList filters;
    if (mode == QFileDialog::AcceptOpen) filters << kEveryReadForm;
    for (const FileForm& form : kSaveForms) filters << form.filter;
    dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        const auto follow = [&dialog](const QString& filter) {
            for (const FileForm& form : kSaveForms)
                if (form.filter == filter) dialog.setDefaultSuffix(form.suffix);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
        follow(filters.front());
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// The one local file a drag brings, or an empty path.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// A file dropped is read, never taken: the drop is a copy, so that no source deletes the
// file after it, whatever action it proposed. A source that offers no copy is refused.
bool AcceptAsCopy(QDropEvent& event) {
    if (!(event.possibleActions() & Qt::CopyAction)) return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

}  // namespace

FileActions::FileActions(Window window) : QObject(&window.widget), window_(std::move(window)) {
    window_.widget.setAcceptDrops(true);
    window_.widget.installEventFilter(this);
}

void FileActions::AddToGridMenus(StringGrid& source, StringGrid& working, StringGrid& results, QAction* open,
                                 QAction* save) {
    save_ = save;
    source.ContextMenu().AddActions({open, save});
    // The results grid holds the values, not a system.
    const auto addSave = [this](StringGrid& grid, GridRole role, const QString& text) {
        auto* entry = new QAction(text, &grid);
        connect(entry, &QAction::triggered, this,
                [this, role] { window_.runHandler([this, role] { SaveWithDialog(role); }); });
        grid.ContextMenu().AddActions({entry});
        menuSaves_.append(entry);
    };
    addSave(working, GridRole::Working, QStringLiteral("&Сохранить систему…"));
    addSave(results, GridRole::Results, QStringLiteral("&Сохранить значения…"));
    for (StringGrid* grid : {&source, &working, &results}) {
        connect(&grid->ContextMenu(), &QMenu::aboutToShow, this, [this] {
            const bool canSave = window_.workbench.HasSystem();
            save_->setEnabled(canSave);
            for (QAction* entry : menuSaves_) entry->setEnabled(canSave);
        });
        connect(&grid->ContextMenu(), &QMenu::aboutToHide, save_, [this] { save_->setEnabled(true); });
    }
}

void FileActions::OpenLater(const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    QTimer::singleShot(0, this, [this, arguments] {
        window_.runHandler([this, &arguments] {
            if (arguments.size() > 1) throw Exception(std::string("Kvento opens one file; usage: ") + kKventoSynopsis);
            Open(arguments.front());
        });
    });
}

// The reading and the checking off the window's thread, which answers meanwhile; the
// window's set-up and paste then take the rows on its own thread, still answering
// (TForm1::OpenSystem).
void FileActions::Open(const QString& path) {
    // The window's thread answers events while a file opens: a file dropped meanwhile
    // waits for no second open.
    if (opening_) return;
    const QScopedValueRollback opening(opening_, true);
    const BusyCursor busy;
    struct Opened {
        TextRows rows;
        CellTable::Room room;
    };
    const auto opened = std::make_shared<Opened>();
    // Room is made only where the source grid's table, as it is now, is too small for
    // the file's cells: a set-up keeps the texts and the table it has, and the cells
    // that the file's block replaces take no more room.
    const CellGrid& source = window_.workbench.Grids().source;
    const std::size_t stored = source.BodyCellCount();
    const std::size_t roomy = source.BodyCellsWithoutGrowing();
    const bool read = RunOffThread(window_.widget, QStringLiteral("Чтение файла…"), [=](std::stop_token stop) {
        opened->rows = ReadSystemFile(path, stop);
        const std::size_t n = opened->rows.size();
        if (!stop.stop_requested() && n * (n + 1) > roomy) opened->room = CellGrid::MakeBodyRoom(stored + n * (n + 1));
    });
    if (!read) return;
    folder_ = QFileInfo(path).absolutePath();
    window_.openRows(std::move(opened->rows), std::move(opened->room));
}

void FileActions::OpenWithDialog() {
    const QString path = AskForFile(window_.widget, QFileDialog::AcceptOpen, QStringLiteral("Открыть систему"), folder_,
                                    icons_);
    if (!path.isEmpty()) Open(path);
}

void FileActions::SaveWithDialog(GridRole grid) {
    const std::optional<CellBlock> block = window_.workbench.SavedArea(grid);
    if (!block) return;
    // Refused before the dialog: a file of this many cells takes too long to write for
    // a window that is to go on answering.
    if (block->CellCount() > kMostSavedCells)
        throw Exception("Cannot save " + std::to_string(block->CellCount()) + " cells: at most " +
                        std::to_string(kMostSavedCells) + " can be saved at once");
    const QString path = AskForFile(window_.widget, QFileDialog::AcceptSave,
                                    grid == GridRole::Results ? QStringLiteral("Сохранить значения")
                                                              : QStringLiteral("Сохранить систему"),
                                    folder_, icons_);
    if (path.isEmpty()) return;
    const BusyCursor busy;
    SaveSystemFile(path, window_.workbench.Grids().Of(grid), *block);
    folder_ = QFileInfo(path).absolutePath();
}

bool FileActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_.widget) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (window_.widget.isEnabled() && !DroppedFile(enter->mimeData()).isEmpty()) AcceptAsCopy(*enter);
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty() && AcceptAsCopy(*drop)) {
            window_.runHandler([this, path] { Open(path); });
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kvento
