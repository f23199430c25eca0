#include "FileActions.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "Errors.h"
#include "GridMenu.h"
#include "StartOptions.h"
#include "StringGrid.h"
#include "SystemFiles.h"
#include "Workbench.h"

namespace kvento {
namespace {

const QString kFilters = QStringLiteral(
    "Таблицы с табуляцией (*.tsv *.tab *.txt);;Таблицы CSV (*.csv);;Все файлы (*)");

// The one local file a drag brings, or an empty path.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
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
    const auto addSave = [this](StringGrid& grid, GridRole role) {
        auto* entry = new QAction(QStringLiteral("Сохранить систему…"), &grid);
        connect(entry, &QAction::triggered, this,
                [this, role] { window_.runHandler([this, role] { SaveWithDialog(role); }); });
        grid.ContextMenu().AddActions({entry});
        menuSaves_.append(entry);
    };
    addSave(working, GridRole::Working);
    addSave(results, GridRole::Results);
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

void FileActions::Open(const QString& path) {
    TextRows rows = ReadSystemFile(path);
    folder_ = QFileInfo(path).absolutePath();
    window_.openRows(std::move(rows));
}

void FileActions::OpenWithDialog() {
    const QString path =
        QFileDialog::getOpenFileName(&window_.widget, QStringLiteral("Открыть систему"), folder_, kFilters);
    if (!path.isEmpty()) Open(path);
}

void FileActions::SaveWithDialog(GridRole grid) {
    const TextRows rows = window_.workbench.SavedBlock(grid);
    if (rows.empty()) return;
    const QString path =
        QFileDialog::getSaveFileName(&window_.widget, QStringLiteral("Сохранить систему"), folder_, kFilters);
    if (path.isEmpty()) return;
    SaveSystemFile(path, rows);
    folder_ = QFileInfo(path).absolutePath();
}

bool FileActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_.widget) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (window_.widget.isEnabled() && !DroppedFile(enter->mimeData()).isEmpty()) enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            window_.runHandler([this, path] { Open(path); });
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kvento
