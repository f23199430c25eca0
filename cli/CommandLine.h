// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options of kvento-solve.

#include <optional>
#include <string>
#include <vector>

namespace kvento::cli {

struct Options {
    bool help = false;
    bool version = false;
    std::optional<char> separator;  // the locale's when absent
    long repeat = 1;
    bool steps = false;  // print the working grid after each step of each solve
    bool explain = false;  // and after each pivot step's rows, what it did in words
    unsigned threads = 0;  // the threads of a solve; 0 for one on each processor the process may use
    std::optional<std::string> file;  // standard input when absent or "-"
};

// Reads the arguments after the program name. "--help" or "-h" anywhere before "--"
// gives only help, whatever else is there; then "--version" or "-V". Fails with
// UsageError.
Options ParseCommandLine(const std::vector<std::string>& arguments);

struct UsageError {
    std::string message;  // without the "kvento-solve: " prefix
};

// The usage text, without the lines that say where to report bugs.
extern const char* const kUsage;

// What --help prints: the usage text and where to report bugs.
std::string HelpText();

}  // namespace kvento::cli
