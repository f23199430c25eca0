// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process's own memory as /proc reports it, for figures of memory per input byte or
// per cell.

#include <fstream>
#include <string>

namespace kvento::bench {

// A field of /proc/self/status, in kilobytes.
inline long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Sets the peak of resident memory (VmHWM) back to what is resident now, so that the
// next step's own peak shows.
inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace kvento::bench
