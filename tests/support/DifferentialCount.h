// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

namespace kvento::test {

// How many generated cases a differential check runs: its default, or the number in
// KVENTO_DIFFERENTIAL_COUNT (scripts/fuzz asks for millions).
inline long DifferentialCount(long byDefault) {
    const char* count = std::getenv("KVENTO_DIFFERENTIAL_COUNT");
    return count != nullptr && std::atol(count) > 0 ? std::atol(count) : byDefault;
}

}  // namespace kvento::test
