// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsDocumentContent.h"

#include "Headers.h"
#include "ShownMessage.h"
#include "StepAccount.h"
#include "StepLines.h"
#include "StepRecord.h"
#include "StepsTexts.h"
#include "VisibleText.h"

namespace kvento {
namespace {

// Turns a step record into captions, lines and cell texts that a document writer asks for by
// section index. The indices from 0 to StepCount() - 1 are the recorded steps, then comes the
// triangular matrix if there is one, and the ending or the values are last. SectionCount,
// CellCount and Section all rest on HasTriangularMatrix, so they have to change together. The
// record's UTF-8 texts become QString here, and the shared pointer keeps the record alive as long
// as the content.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Append(QStringList& lines, const std::vector<std::string>& more) {
    for (const std::string& line : more) lines << FromUtf8(line);
}

}  // namespace

StepsDocumentContent::StepsDocumentContent(std::shared_ptr<const StepRecord> record) : record_(std::move(record)) {}

std::int32_t StepsDocumentContent::N() const { return record_->N(); }

// Only a solve that came through every step has a triangular matrix; the matrix of a
// failed one is the last step's, as the error left it before its step.
bool StepsDocumentContent::HasTriangularMatrix() const {
    return record_->StepCount() == record_->LastStep() + 1 && !record_->FailedInElimination() &&
           record_->Ending() != StepRecord::End::Running;
}

// With three recorded steps, a finished solve has sections 0 to 2, the triangular matrix at 3 and
// the values at 4, five in all; without the triangular matrix the ending moves to 3 and the count
// is 4.
int StepsDocumentContent::SectionCount() const { return record_->StepCount() + (HasTriangularMatrix() ? 1 : 0) + 1; }

std::int64_t StepsDocumentContent::CellCount() const {
    const std::int64_t matrices = record_->StepCount() + (HasTriangularMatrix() ? 1 : 0);
    // Widened before multiplying: for n = 50000 one matrix already has 2500050000 cells, more than
    // 32 bits with a sign can hold. The triangular matrix counts again although it is the last
    // step's.
    return matrices * std::int64_t{N()} * (std::int64_t{N()} + 1);
}

DocumentSection StepsDocumentContent::Section(int index) const {
    const StepRecord& record = *record_;
    DocumentSection section;
    if (index < record.StepCount()) {
        section.caption = StepCaption(index, record.N());
        section.step = index;
        section.marks = index > 0;
        if (index > 0) {
            const std::string exchanges = ExchangesText(record.ExchangesOf(index));
            if (!exchanges.empty()) section.lines << FromUtf8(exchanges);
            Append(section.lines, StepLines(AccountInRecord(record, index), LineTexts::AsHeld, false));
        }
        StepAccount failed;
        // A failed step has no section of its own, so its lines follow those of the last recorded
        // step. The test stands outside the branch for index > 0 because that step may be step 0.
        if (index == record.StepCount() - 1 && FailedStepInRecord(record, failed))
            Append(section.lines, StepLines(failed, LineTexts::AsHeld, true));
        return section;
    }
    if (index == record.StepCount() && HasTriangularMatrix()) {
        section.caption = QStringLiteral("Треугольная матрица");
        section.step = record.StepCount() - 1;
        return section;
    }
    section.caption = record.Values().empty() ? QStringLiteral("Итог") : QStringLiteral("Значения");
    if (!record.Values().empty()) {
        // One line, wrapped where it is shown: "X1 = 1; X2 = 3".
        QStringList values;
        for (std::size_t j = 0; j < record.Values().size(); ++j)
            values << ColumnHeader(static_cast<std::int32_t>(j + 1), N()) + QStringLiteral(" = ") +
                          FromUtf8(VisibleText(record.Values()[j]));
        section.lines << values.join(QStringLiteral("; "));
    } else if (record.Ending() == StepRecord::End::Failed) {
        // Whole, as a box shows it: a document has room for the longest message.
        const QString ending = EndingLine(record);
        // Relies on EndingLine closing with exactly the text StepErrorText gives: that many
        // characters are taken off the end and the whole message is put in their place.
        const QString cut = StepErrorText(record.Message());
        section.lines << ending.left(ending.size() - cut.size()) + FromUtf8(MessageForBox(record.Message()));
    } else {
        section.lines << EndingLine(record);
    }
    return section;
}

// The step comes first here and last in the record's calls; all three are std::int32_t, so a
// swapped pair would still compile.
QString StepsDocumentContent::CellText(std::int32_t step, std::int32_t column, std::int32_t row) const {
    return FromUtf8(VisibleText(record_->TextAt(column, row, step)));
}

bool StepsDocumentContent::Changed(std::int32_t step, std::int32_t column, std::int32_t row) const {
    return record_->ChangedIn(column, row, step);
}

QString StepsDocumentContent::ColumnHeader(std::int32_t column, std::int32_t n) {
    return FromUtf8(column == n + 1 ? std::string(kSumHeader) : UnknownHeader(column));
}

}  // namespace kvento
