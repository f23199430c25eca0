// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a solve that raised no error ended.

#include <string_view>

namespace kvento {

enum class Outcome {
    Solved,      // every unknown has its value in the results grid
    NoSolution,  // a row reads 0 = b with b not "0"; the results grid is left as it was
};

// What the display is asked to show for a system without a solution.
inline constexpr std::string_view kNoSolutionText = "Система не имеет решений";

}  // namespace kvento
