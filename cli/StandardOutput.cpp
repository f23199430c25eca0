// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Failures.h"

namespace kvento::cli {

OutputBuffer::OutputBuffer(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void OutputBuffer::WriteOut() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // Emptied before the writing, not after: if a write throws, a later flush cannot send again
    // bytes already written. The bytes stay in place for data to read.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throw OutputError{std::string("cannot write the output: ") + std::strerror(errno)};
        // A write may take only part: 40000 of 65536 bytes leaves 25536 for the next round.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    WriteOut();
    // The buffer is empty now, so sputc has room and does not come back here.
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int OutputBuffer::sync() {
    WriteOut();
    return 0;
}

StandardOutput::StandardOutput() : buffer_(STDOUT_FILENO), stream_(&buffer_) {
    stream_.exceptions(std::ios::badbit);
}

}  // namespace kvento::cli
