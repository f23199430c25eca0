// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The account of a pivot step in words, one line for each thing it did, as the view of
// the steps and kvento-solve --explain give them:
//
//   Строка 2 = 1 × строка 1 − 2 × строка 2
//   Строка 2 = 16777217 × строка 1 − 3 × строка 2 (множитель 16777217 взят как 16777216)
//   Строки 3, 4 не изменились: в столбце 1 у них 0
//
// A combined row is the multiplier (its own text in the pivot column) times the pivot
// row less the pivot times the row, the texts as the cells hold them. The multiplier is
// held in single precision; where that value differs from the text's within its first
// 8 significant digits, the line says which value was used, since that is how a residue
// stays below the diagonal. A failed step's lines begin with "Шаг K:" and its exchanges,
// and end with the row the error stopped it in.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EliminationSteps.h"
#include "StepAccount.h"

namespace kvento {

// The texts a line quotes are the pivot's and the multipliers' that the step read as
// numbers, which hold no tab or line break (NumberRead.h): each line stays one line.
enum class LineTexts {
    // As the cells hold them.
    AsHeld,
    // In their visible form and cut as the window cuts messages (SafeText.h).
    Visible,
};

// The lines of a step: a completed step's combined rows and unchanged rows, its
// exchanges first when asked for; a failed step's, with its exchanges always.
std::vector<std::string> StepLines(const StepAccount& account, LineTexts texts, bool withExchanges);

// "Строки 1 и 2 переставлены; строки 2 и 3 переставлены", in the order made; "" for none.
std::string ExchangesText(std::span<const RowExchange> exchanges);

// The text of the multiplier's single-precision value, when it differs from the value
// of its text within the first 8 significant digits; none otherwise, and for a text
// that is no number or a value beyond single.
std::optional<std::string> MultiplierHeldAs(std::string_view text);

}  // namespace kvento
