// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much input a reading of a system takes on before it refuses it (kvento-solve's
// input, a file the window opens): the input bound, from what
// the memory budget of the set-up (workspace/MemoryBudget.h) reports as available. Linux
// overcommits memory, so a failed allocation cannot be relied on to stop an endless or
// a huge input before it exhausts the machine; the bound asks beforehand instead.

#include <cstdint>
#include <functional>
#include <string>

#include "Errors.h"

namespace kvento {

// An input beyond the bound; the message says which bound.
class EInputTooLarge : public Exception {
    using Exception::Exception;
};

class InputBound {
public:
    // The bytes the process can still allocate, asked afresh at every check.
    using Budget = std::function<std::uint64_t()>;

    // The most memory that reading an input and solving it takes, as a multiple of the
    // input: its worst case is one long cell that is no number, held in the input's
    // buffer, in the source grid, in the working grid, in the error's message that
    // quotes it, and in that message as taken to be shown (FailureMessage.h), which is
    // shown cut with its period with no copy more (ShownMessage.h). The
    // benchmark ReadingWorstCase measures 5.0 times the input at the peak, in resident
    // memory and in address space alike.
    static constexpr std::uint64_t kReadingMultiple = 5;
    // The most memory a solve takes for each cell of the system beyond the input: the
    // cell's view into the input, its slots in the source and the working grid's tables,
    // the table being grown beside the one it replaces, and the smaller tables it
    // replaced, which the allocator keeps. The benchmark SolveMemory measures 123 bytes
    // for tables three quarters full and 249 for tables that have just doubled (README).
    static constexpr std::uint64_t kBytesPerCell = 256;

    explicit InputBound(Budget available);

    // Fails with EInputTooLarge, naming the input, when kReadingMultiple times the bytes
    // read so far exceed the memory available.
    void RequireRoomToRead(std::uint64_t bytesRead, const std::string& inputName) const;
    // Whether RequireRoomToRead would let this many bytes be read.
    bool AdmitsToRead(std::uint64_t bytes) const;
    // Fails with EInputTooLarge when the n(n + 1) cells of a system whose line 1 has
    // fieldsOfLine1 = n + 1 fields would exceed the memory available at kBytesPerCell.
    void RequireRoomForCells(std::uint64_t fieldsOfLine1) const;

private:
    Budget available_;
};

}  // namespace kvento
