#include "SystemFiles.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include "Errors.h"
#include "MatrixGrids.h"
#include "GridMenu.h"
#include "MemoryBudget.h"
#include "StringGrid.h"
#include "SumColumn.h"
#include "SystemFile.h"
#include "SystemText.h"
#include "Unit.h"

namespace kvento {
namespace {

const QString kFilters = QStringLiteral(
    "Таблицы с табуляцией (*.tsv *.tab *.txt);;Таблицы CSV (*.csv);;Все файлы (*)");


[[noreturn]] void FileError(const QString& path, const std::string& reason) {
    throw Exception(path.toStdString() + ": " + reason);
}

std::string ReadWholeFile(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir()) FileError(path, "cannot read: Is a directory");
    if (!file.open(QIODevice::ReadOnly)) FileError(path, "cannot read: " + file.errorString().toStdString());
    if (static_cast<std::uint64_t>(file.size()) > AvailableMemoryBytes() / InputBound::kReadingMultiple)
        FileError(path, "the file is larger than the memory left to read it");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) FileError(path, "cannot read: " + file.errorString().toStdString());
    return bytes.toStdString();
}

bool IsCsvName(const QString& path) { return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

}  // namespace

SystemFiles::SystemFiles(TForm1& window)
    : QObject(&window), window_(window), open_(new QAction(QStringLiteral("Открыть систему…"), &window)),
      save_(new QAction(QStringLiteral("Сохранить систему…"), &window)) {
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    for (QAction* action : {open_, save_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        window.addAction(action);
    }
    connect(open_, &QAction::triggered, this, [this] { window_.RunHandler([this] { OpenWithDialog(); }); });
    connect(save_, &QAction::triggered, this, [this] {
        window_.RunHandler([this] { SaveWithDialog(SavedBlock(window_.Grids().source, false)); });
    });
}

void SystemFiles::OpenLater(const QStringList& arguments) {
    if (arguments.isEmpty()) return;
    QTimer::singleShot(0, this, [this, arguments] {
        window_.RunHandler([this, &arguments] {
            if (arguments.size() > 1) throw Exception("Kvento opens one file; usage: Kvento [FILE]");
            Open(arguments.front());
        });
    });
}

void SystemFiles::Open(const QString& path) {
    const std::string text = ReadWholeFile(path);
    TextRows rows;
    try {
        rows = ReadSystemText(text, InputBound(AvailableMemoryBytes)).Rows();
    } catch (const EMalformedText& error) {
        FileError(path, error.Message());
    } catch (const EInputTooLarge& error) {
        FileError(path, error.Message());
    }
    folder_ = QFileInfo(path).absolutePath();
    window_.TypeUnknownCount(QString::number(rows.size()));
    window_.BitBtn1Click();
    window_.PasteIntoSourceGrid(rows);
}

void SystemFiles::OpenWithDialog() {
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("Открыть систему"), folder_, kFilters);
    if (!path.isEmpty()) Open(path);
}

namespace {


}  // namespace

bool SystemFiles::CanSave() const { return UnknownCountOrZero(window_.Grids().source) >= 1; }

void SystemFiles::AddToGridMenus(StringGrid& source, StringGrid& working, StringGrid& results) {
    source.ContextMenu().AddActions({open_, save_});
    const auto addSave = [this](StringGrid& grid, bool resultsRow) {
        auto* save = new QAction(QStringLiteral("Сохранить систему…"), &grid);
        connect(save, &QAction::triggered, this, [this, &grid, resultsRow] {
            window_.RunHandler([this, &grid, resultsRow] { SaveWithDialog(SavedBlock(grid.Grid(), resultsRow)); });
        });
        grid.ContextMenu().AddActions({save});
        menuSaves_.append(save);
    };
    addSave(working, false);
    addSave(results, true);
    for (StringGrid* grid : {&source, &working, &results}) {
        connect(&grid->ContextMenu(), &QMenu::aboutToShow, this, [this] {
            const bool canSave = CanSave();
            save_->setEnabled(canSave);
            for (QAction* save : menuSaves_) save->setEnabled(canSave);
        });
        // Ctrl+S stays with the window, where it does nothing when there is nothing to save.
        connect(&grid->ContextMenu(), &QMenu::aboutToHide, save_, [this] { save_->setEnabled(true); });
    }
}

TextRows SystemFiles::SavedBlock(const CellGrid& grid, bool results) const {
    const std::int32_t n = UnknownCountOrZero(window_.Grids().source);
    if (n < 1) return {};
    const std::int32_t lastRow = results ? 1 : n;
    const std::int32_t lastColumn = results ? n : n + 1;
    TextRows rows;
    rows.reserve(static_cast<std::size_t>(lastRow));
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        std::vector<std::string>& cells = rows.emplace_back();
        cells.reserve(static_cast<std::size_t>(lastColumn));
        for (std::int32_t c = 1; c <= lastColumn; ++c) cells.emplace_back(grid.GetCell(c, r));
    }
    return rows;
}

void SystemFiles::SaveWithDialog(const TextRows& rows) {
    if (rows.empty()) return;
    const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Сохранить систему"), folder_, kFilters);
    if (!path.isEmpty()) Save(path, rows);
}

void SystemFiles::Save(const QString& path, const TextRows& rows) {
    SaveSystemFile(path.toStdString(), BlockOf(rows), IsCsvName(path) ? TextForm::Semicolons : TextForm::TabSeparated);
    folder_ = QFileInfo(path).absolutePath();
}

}  // namespace kvento
