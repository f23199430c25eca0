// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures the benchmark prints: for each, the program's side, the side it is
// measured against, their ratio, and the goal that ratio has.

#include <string>
#include <vector>

namespace kvento::bench {

struct Figure {
    std::string name;
    std::string ours;      // the benchmark measuring the program
    std::string theirs;    // the benchmark it is measured against
    double goal;           // the most (or least) ratio ours / theirs allowed
    bool oursFaster;       // the goal is theirs / ours >= goal instead
};

// Every figure, registered by the benchmark files.
std::vector<Figure>& Figures();

}  // namespace kvento::bench
