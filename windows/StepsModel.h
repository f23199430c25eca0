// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record of a solve's steps as a Qt table model: one step at a time, laid out as
// the working grid is (headers X1…Xn and "Сумма", row numbers 1…n), each cell's text
// looked up in the record at the step shown and a cell the step changed on a light
// yellow ground. Nothing is copied: a move to another step only announces that every
// cell changed, and a new record arrives as one reset.

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>

#include "StepRecord.h"

namespace kvento {

class StepsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit StepsModel(QObject* parent = nullptr);
    ~StepsModel() override;

    // The record shown, or none. The step shown stays where it was, as far as the new
    // record goes.
    void SetRecord(std::shared_ptr<const StepRecord> record);
    const StepRecord* Record() const { return record_.get(); }
    // The record, for a writer that may outlive the model's holding it.
    std::shared_ptr<const StepRecord> SharedRecord() const { return record_; }

    std::int32_t ShownStep() const { return shown_; }
    // The last step that can be shown: the last one the solve completed, 0 for none.
    std::int32_t LastStep() const;
    // Shows the step, kept within 0 to LastStep().
    void ShowStep(std::int32_t step);

    // The cell of the working block an item shows, columns and rows from 1.
    static std::int32_t BlockColumn(int modelColumn) { return modelColumn + 1; }
    static std::int32_t BlockRow(int modelRow) { return modelRow + 1; }
    std::string_view TextAt(std::int32_t column, std::int32_t row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void ShownStepChanged();

private:
    bool HasSteps() const { return record_ != nullptr && record_->StepCount() > 0; }

    std::shared_ptr<const StepRecord> record_;
    std::int32_t shown_ = 0;
};

}  // namespace kvento
