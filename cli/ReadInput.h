// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input of kvento-solve read in one pass into one buffer, within the input bound.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "InputBound.h"
#include "InputSource.h"

namespace kvento::cli {

// The bytes read, in a buffer of their own.
class InputText {
public:
    std::string_view View() const { return {data_.get(), size_}; }

private:
    friend InputText ReadInput(InputSource& source, const InputBound& bound);
    void Grow();
    void GiveBackRoom();

    struct Free {
        void operator()(char* data) const { std::free(data); }
    };
    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Reads the source to its end. Each time the buffer is full, before it doubles, and at
// the end of an input larger than the first buffer, RequireRoomToRead checks the bytes
// read; once line 1 has ended and a line with text
// follows it, RequireRoomForCells checks the system line 1 asks for, so that a system
// too large stops the reading there. An input that is one line gets the check of its
// field count first, from SplitInput. Fails with InputError from the source or the bound,
// and with std::bad_alloc.
InputText ReadInput(InputSource& source, const InputBound& bound);

}  // namespace kvento::cli
