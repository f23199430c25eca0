#pragma once

// The header texts that the set-up writes and the solver looks for.

#include <string_view>

namespace kvento {

inline constexpr std::string_view kSumHeader = "Сумма";          // over the right-hand sides
inline constexpr std::string_view kValuesHeader = "Значения";    // before the values of the unknowns
inline constexpr std::string_view kUnknownPrefix = "X";          // "X1", "X2", ...

}  // namespace kvento
