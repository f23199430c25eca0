// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsModel.h"

#include <QBrush>
#include <algorithm>
#include <string>

#include "Appearance.h"
#include "CellGridModel.h"
#include "Headers.h"
#include "IntegerText.h"

namespace kvento {

// Presents one step of a shared record to Qt's views and tells them when the step or the record
// changes. The views count rows and columns from 0 and the record from 1, so lookups pass through
// BlockColumn and BlockRow. The methods share record_ and shown_, and shown_ is kept within 0 to
// LastStep() whenever either is set. Without a record, or with one that has no steps, the table is
// empty.
StepsModel::StepsModel(QObject* parent) : QAbstractTableModel(parent) {}

StepsModel::~StepsModel() = default;

void StepsModel::SetRecord(std::shared_ptr<const StepRecord> record) {
    beginResetModel();
    record_ = std::move(record);
    // Must follow the assignment, because LastStep reads the new record. With step 7 shown and a
    // new record of 5 steps, the range is 0 to 4 and step 4 is shown; with no record it is 0.
    shown_ = std::clamp(shown_, 0, LastStep());
    endResetModel();
    // Sent even if the number stayed the same, since the step now belongs to another record.
    emit ShownStepChanged();
}

std::int32_t StepsModel::LastStep() const { return HasSteps() ? record_->StepCount() - 1 : 0; }

void StepsModel::ShowStep(std::int32_t step) {
    step = std::clamp(step, 0, LastStep());
    // Compared after clamping, so asking for a step past the end while the last one is shown sends
    // no signal.
    if (step == shown_) return;
    shown_ = step;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole, Qt::BackgroundRole});
    emit ShownStepChanged();
}

std::string_view StepsModel::TextAt(std::int32_t column, std::int32_t row) const {
    return HasSteps() ? record_->TextAt(column, row, shown_) : std::string_view();
}

int StepsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !HasSteps() ? 0 : record_->N();
}

int StepsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !HasSteps() ? 0 : record_->N() + 1;
}

QVariant StepsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !HasSteps()) return {};
    const std::int32_t column = BlockColumn(index.column());
    const std::int32_t row = BlockRow(index.row());
    if (role == Qt::DisplayRole) return DrawnCellText(record_->TextAt(column, row, shown_));
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && record_->ChangedIn(column, row, shown_))
        return QBrush(role == Qt::BackgroundRole ? kLightYellow : kTextOnMark);
    return {};
}

// The headers the set-up writes into the working grid, made from n alone: an edit of
// the grids after the solve leaves the view as it is.
QVariant StepsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !HasSteps()) return {};
    if (orientation == Qt::Vertical) return QString::fromStdString(IntegerToText(section + 1));
    // Sections count from 0, so section N() is the one after the unknowns: with n = 3, sections 0
    // to 2 are the unknowns 1 to 3 and section 3 is the sum.
    if (section == record_->N()) return QString::fromUtf8(kSumHeader.data(), static_cast<qsizetype>(kSumHeader.size()));
    return QString::fromStdString(UnknownHeader(section + 1));
}

// Read-only: the cells can be selected and copied, never edited.
Qt::ItemFlags StepsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace kvento
