// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Failures.h"

namespace kvento::cli {
namespace {

// Reads a named file or standard input through a bare descriptor, turning failures into
// InputError. The message comes from errno, so FailToRead must directly follow the failed call.
[[noreturn]] void FailToRead(const std::string& name) {
    throw InputError{"cannot read " + name + ": " + std::strerror(errno)};
}

}  // namespace

FileInput::FileInput(const std::optional<std::string>& file)
    : descriptor_(STDIN_FILENO), opened_(false), name_("standard input") {
    if (!file || *file == "-") return;
    name_ = *file;
    descriptor_ = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) FailToRead(name_);
    // Set only after a successful open, so the destructor leaves standard input open.
    opened_ = true;
}

FileInput::~FileInput() {
    if (opened_ && descriptor_ >= 0) ::close(descriptor_);
}

std::size_t FileInput::Read(char* data, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(descriptor_, data, size);
        if (count >= 0) return static_cast<std::size_t>(count);
        // A read interrupted by a signal is retried; other errors end the input.
        if (errno != EINTR) FailToRead(name_);
    }
}

}  // namespace kvento::cli
