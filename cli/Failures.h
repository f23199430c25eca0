// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How kvento-solve ends: its exit codes, and the failures of its own beside the errors
// of a solve. Each failure carries its message, without the "kvento-solve: " prefix.

#include <string>

namespace kvento::cli {

inline constexpr int kSolved = 0;       // every solve ran, with or without solutions
inline constexpr int kFailed = 1;       // a solve failed, memory ran out, or another error
inline constexpr int kRefused = 2;      // bad options or input, the input bound, a read error
inline constexpr int kNotWritten = 3;   // standard output could not be written; wins over 1

// The input cannot be read, or is no system of equations, or is beyond the input bound.
struct InputError {
    std::string message;
};

// Standard output cannot be written.
struct OutputError {
    std::string message;
};

}  // namespace kvento::cli
