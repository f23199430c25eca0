// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Standard output through a buffer of kvento-solve's own, so that every write is checked
// and its failure reported with the system's reason: the streams of the standard library
// keep only that a write failed. SIGPIPE keeps its default, so that a reader that goes
// away ends kvento-solve as it ends any other tool.

#include <array>
#include <ostream>
#include <streambuf>

namespace kvento::cli {

class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(int descriptor);

protected:
    // Both write the buffer out; a failed write throws OutputError, which the stream
    // passes on (its exceptions include badbit), and what is left in the buffer is dropped.
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void WriteOut();

    int descriptor_;
    std::array<char, 64 * 1024> buffer_;
};

class StandardOutput {
public:
    StandardOutput();
    std::ostream& Stream() { return stream_; }

private:
    OutputBuffer buffer_;
    std::ostream stream_;
};

}  // namespace kvento::cli
