// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

namespace kvento {
namespace {

[[noreturn]] void CannotWrite(const std::string& path, int error) {
    throw EFileError(path + ": cannot write: " + std::strerror(error));
}

// The file a save replaces: the one a symbolic link names, or the path itself.
std::string Target(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A new file in the target's folder under a name of its own, removed again unless it
// is committed over the target.
class NewFile {
public:
    NewFile(std::string path, const std::string& target) : path_(std::move(path)) {
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        std::random_device entropy;
        // Created exclusively, so that no other file is ever written through; the
        // permissions are those a new file gets, the umask applied.
        for (int attempt = 0; descriptor_ < 0; ++attempt) {
            name_ = folder + "." + name + "." + std::to_string(entropy()) + ".new";
            descriptor_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && (errno != EEXIST || attempt == 100)) CannotWrite(path_, errno);
        }
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(descriptor_, old.st_mode & 07777);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!committed_) ::unlink(name_.c_str());
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) Fail();
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // On the disk first: a file system may tell a full disk only then.
    void CommitOver(const std::string& target) {
        if (::fsync(descriptor_) != 0) Fail();
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) Fail();
        if (::rename(name_.c_str(), target.c_str()) != 0) Fail();
        committed_ = true;
    }

private:
    [[noreturn]] void Fail() const { CannotWrite(path_, errno); }

    std::string path_;  // as the user named it, for the messages
    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
};

}  // namespace

void SaveSystemFile(const std::string& path, const SavedCells& block, TextForm form) {
    try {
        RequireKeepable(block);
    } catch (const EMalformedText& error) {
        throw EFileError(path + ": " + error.Message());
    }
    const std::string target = Target(path);
    NewFile file(path, target);
    WriteSystemText(block, form, [&file](std::string_view piece) { file.Write(piece); });
    file.CommitOver(target);
}

}  // namespace kvento
