// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the input of kvento-solve comes from: FILE, standard input, or for its tests and
// fuzzing any source of bytes.

#include <cstddef>
#include <string>

namespace kvento::cli {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Reads up to size bytes (at least 1) into data; returns how many, 0 at the end.
    // Fails with InputError, which gives the system's reason.
    virtual std::size_t Read(char* data, std::size_t size) = 0;
    // "standard input", or the file's name as given.
    virtual const std::string& Name() const = 0;
};

}  // namespace kvento::cli
