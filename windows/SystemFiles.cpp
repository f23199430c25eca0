#include "SystemFiles.h"

#include <QFile>
#include <QFileInfo>

#include "Errors.h"
#include "MemoryBudget.h"
#include "SystemFile.h"
#include "SystemText.h"

namespace kvento {
namespace {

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

TextRows ReadSystemFile(const QString& path) {
    const std::string text = ReadWholeFile(path);
    try {
        return ReadSystemText(text, InputBound(AvailableMemoryBytes)).Rows();
    } catch (const EMalformedText& error) {
        FileError(path, error.Message());
    } catch (const EInputTooLarge& error) {
        FileError(path, error.Message());
    }
}

void SaveSystemFile(const QString& path, const TextRows& rows) {
    SaveSystemFile(path.toStdString(), BlockOf(rows), IsCsvName(path) ? TextForm::Semicolons : TextForm::TabSeparated);
}

}  // namespace kvento
