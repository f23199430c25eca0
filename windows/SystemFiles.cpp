// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Errors.h"
#include "SystemFile.h"
#include "SystemText.h"

namespace kvento {
namespace {

// The bytes asked of the file at a time.
constexpr std::size_t kReadChunkBytes = 1 << 20;

[[noreturn]] void FileError(const QString& path, const std::string& reason) {
    throw Exception(path.toStdString() + ": " + reason);
}

[[noreturn]] void CannotRead(const QString& path) { FileError(path, std::string("cannot read: ") + std::strerror(errno)); }

void RequireRegularFile(const QString& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) FileError(path, "cannot read: not a regular file");
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(descriptor_); }
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

// Checked before the open, since opening a FIFO waits for its writer; opened without
// blocking all the same and checked again, for a file put in its place in between.
std::string ReadRegularFile(const QString& path, std::stop_token stop, const InputBound& bound) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) CannotRead(path);
    RequireRegularFile(path, status);
    const int opened = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (opened < 0) CannotRead(path);
    const Descriptor file(opened);
    if (::fstat(file.Get(), &status) != 0) CannotRead(path);
    RequireRegularFile(path, status);

    std::string text;
    // Room for the size stat reports, where the bound admits it, so that the text is not
    // copied as it grows; the bound itself applies to the bytes read.
    const auto reported = static_cast<std::uint64_t>(status.st_size);
    if (bound.AdmitsToRead(reported)) text.reserve(reported + kReadChunkBytes);
    for (;;) {
        if (stop.stop_requested()) return {};
        bound.RequireRoomToRead(text.size(), "the file");
        const std::size_t size = text.size();
        text.resize(size + kReadChunkBytes);
        const ssize_t count = ::read(file.Get(), text.data() + size, kReadChunkBytes);
        if (count < 0 && errno != EINTR) CannotRead(path);
        text.resize(size + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        if (count == 0) return text;
    }
}

bool IsCsvName(const QString& path) { return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

}  // namespace

TextRows ReadSystemFile(const QString& path, std::stop_token stop, const InputBound& bound) {
    try {
        const std::string text = ReadRegularFile(path, stop, bound);
        if (stop.stop_requested()) return {};
        return ReadSystemText(text, bound).Rows();
    } catch (const EMalformedText& error) {
        FileError(path, error.Message());
    } catch (const EInputTooLarge& error) {
        FileError(path, error.Message());
    }
}

void SaveSystemFile(const QString& path, const CellGrid& grid, const CellBlock& block) {
    SaveSystemFile(path.toStdString(), BlockOf(grid, block), IsCsvName(path) ? TextForm::Semicolons : TextForm::TabSeparated);
}

}  // namespace kvento
