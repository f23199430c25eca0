// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of the view of the steps: the caption of the step shown, its exchanges, and
// how the solve ended.

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

#include "EliminationSteps.h"

namespace kvento {

class StepRecord;

// "Исходная матрица" for step 0, "Шаг K из N" for step K of a system of n unknowns,
// N = n - 1.
QString StepCaption(std::int32_t step, std::int32_t n);

// "Строки 1 и 2 переставлены; строки 2 и 3 переставлены", in the order made; "" for none.
QString ExchangesLine(std::span<const RowExchange> exchanges);

// What the step did to each row, one line each (solver/StepLines.h), the texts in their
// visible form and cut as messages are; none for step 0. The last step completed is
// followed by the lines of the step the solve failed in, if it failed in one.
QString StepLinesText(const StepRecord& record, std::int32_t step);

// "Ошибка на шаге F: …" after an error in step F, "Ошибка при обратной подстановке: …"
// after one in the back substitution, "Система не имеет решений" for a system without a
// solution, "Система слишком велика: шаги не сохранены" for a solve not recorded, and
// "" for a solve that found every unknown.
QString EndingLine(const StepRecord& record);

// An error's message as a line shows it (MessageForLine, workspace/ShownMessage.h),
// exactly as kvento-solve writes it.
QString StepErrorText(std::string_view message);

}  // namespace kvento
