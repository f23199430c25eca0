// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a test called a helper, so that the helper reports a failure at that line. It
// does what std::source_location does, which clang 14 cannot make with Debian 12's C++
// library, and the ThreadSanitizer build of the solver's tests is made with clang 14.

namespace kvento::test {

struct CallSite {
    const char* file;
    int line;

    // As a default argument, the place of the call that leaves it out.
    static constexpr CallSite Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {file, line};
    }
};

}  // namespace kvento::test
