// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsTexts.h"

#include "Outcome.h"
#include "ShownMessage.h"
#include "StepAccount.h"
#include "StepLines.h"
#include "StepRecord.h"

namespace kvento {

// Turns a recorded solve into the texts shown beside its matrices: a caption, the exchanges, the
// lines of a step and the ending. Each function works from its arguments alone. Step 0 is the
// matrix before any step, so n unknowns have n - 1 steps: step 2 of 4 unknowns reads "2 из 3".
QString StepCaption(std::int32_t step, std::int32_t n) {
    if (step == 0) return QStringLiteral("Исходная матрица");
    return QStringLiteral("Шаг %1 из %2").arg(step).arg(n - 1);
}

QString ExchangesLine(std::span<const RowExchange> exchanges) { return QString::fromStdString(ExchangesText(exchanges)); }

QString StepLinesText(const StepRecord& record, std::int32_t step) {
    std::vector<std::string> lines;
    if (step >= 1 && step < record.StepCount()) lines = StepLines(AccountInRecord(record, step), LineTexts::Visible, false);
    StepAccount failed;
    // With steps 0 to 2 recorded, step 2 also gets the lines of the failed step 3. When only step
    // 0 is recorded, it shows the failed step's lines alone.
    if (step == record.StepCount() - 1 && FailedStepInRecord(record, failed)) {
        const std::vector<std::string> more = StepLines(failed, LineTexts::Visible, true);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    return text;
}

QString EndingLine(const StepRecord& record) {
    switch (record.Ending()) {
        case StepRecord::End::Running: return {};
        case StepRecord::End::Solved: return {};
        case StepRecord::End::NoSolution:
            return QString::fromUtf8(kNoSolutionText.data(), static_cast<qsizetype>(kNoSolutionText.size()));
        case StepRecord::End::TooLarge: return QStringLiteral("Система слишком велика: шаги не сохранены");
        case StepRecord::End::Failed:
            // The count includes step 0, so it equals the failed step's number: steps 0 to 2 make
            // 3. The message is appended after arg(), so a "%1" in it stays as it is.
            if (record.FailedInElimination())
                return QStringLiteral("Ошибка на шаге %1: ").arg(record.StepCount()) + StepErrorText(record.Message());
            return QStringLiteral("Ошибка при обратной подстановке: ") + StepErrorText(record.Message());
    }
    return {};
}

QString StepErrorText(std::string_view message) {
    const std::string shown = MessageForLine(message);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace kvento
