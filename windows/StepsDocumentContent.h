// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the document of a recorded solve holds, section by section: the source matrix
// (step 0), each pivot step's matrix with the cells it changed marked and its lines, the
// triangular matrix, and how the solve ended. A section is composed when asked for, so
// that a writer holds one section's lines at a time; the matrices' texts are read from
// the record cell by cell.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace kvento {

class StepRecord;

struct DocumentSection {
    QString caption;
    // The step whose matrix the section shows, or -1 for none.
    std::int32_t step = -1;
    bool marks = false;  // the cells the step changed are marked
    QStringList lines;   // after the matrix
};

class StepsDocumentContent {
public:
    explicit StepsDocumentContent(std::shared_ptr<const StepRecord> record);

    const StepRecord& Record() const { return *record_; }
    std::int32_t N() const;
    int SectionCount() const;
    DocumentSection Section(int index) const;
    // The matrices' cells over all sections, what a writer's progress counts.
    std::int64_t CellCount() const;

    static QString Title() { return QStringLiteral("Шаги решения"); }
    // Cell (column, row) of a step's matrix, 1 <= column <= n + 1, 1 <= row <= n, in
    // its visible form (workspace/VisibleText.h), whole.
    QString CellText(std::int32_t step, std::int32_t column, std::int32_t row) const;
    bool Changed(std::int32_t step, std::int32_t column, std::int32_t row) const;
    // "X1" … "Xn", "Сумма"; the row headers are the row numbers.
    static QString ColumnHeader(std::int32_t column, std::int32_t n);

private:
    bool HasTriangularMatrix() const;

    std::shared_ptr<const StepRecord> record_;
};

}  // namespace kvento
