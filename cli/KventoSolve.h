// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// kvento-solve from its arguments to its exit code, with what it reads from and writes to
// given, so that the whole of it runs in a test or a fuzz target as in the program.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "InputBound.h"
#include "InputSource.h"

namespace kvento::cli {

struct Surroundings {
    // The input FILE names, standard input when it is absent or "-"; fails with InputError.
    std::function<std::unique_ptr<InputSource>(const std::optional<std::string>& file)> openInput;
    std::ostream& out;     // a failed write throws OutputError
    std::ostream& errors;  // not checked: there is nowhere to report its failure
    InputBound bound;
};

// Reads the options, reads and splits the input, and solves, writing the grids to `out`
// and every message to `errors` as one safe line (cli/ErrorLine.h). Every failure ends as
// a message and an exit code (cli/Failures.h): bad options or input, the input bound and
// read errors 2; a failed allocation anywhere "Out of memory." and any other standard
// exception its description, as the error box would show them, with the arithmetic
// environment set again, 1; a failed write of `out`, checked at every flush and at the
// end, 3, whatever else failed.
int KventoSolve(const std::vector<std::string>& arguments, Surroundings& surroundings);

}  // namespace kvento::cli
