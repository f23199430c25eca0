// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document of the steps kept or printed, for the view of the steps: "Сохранить
// шаги…" writes it as HTML or PDF, the name's suffix deciding (".pdf" for a PDF, any
// other an HTML file), through a file of its own that replaces the old one only once it
// is written whole; "Печать…" prints it through Qt's print dialog, with a preview for a
// document small enough to lay out whole in memory. The writing runs on a thread of its
// own under a progress dialog, so that the windows keep answering; a cancel leaves no
// file. The record is shared with the writer, so a new solve meanwhile takes nothing
// from under it.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "DocumentProgress.h"

class QPrinter;
class QProgressDialog;
class QThread;
class QTimer;
class QWidget;

namespace kvento {

class StepRecord;

// The filters of the save dialog, HTML first.
QString StepsFilters();
// The name as saved: with the chosen filter's suffix when it has none.
QString StepsFileName(const QString& path, const QString& selectedFilter);
bool IsPdfName(const QString& path);

class StepsSaving : public QObject {
    Q_OBJECT

public:
    using HandlerRunner = std::function<void(const std::function<void()>&)>;

    explicit StepsSaving(QWidget& window);
    ~StepsSaving() override;

    // How the window runs a handler, so that an error reaches its error box.
    void SetHandlerRunner(HandlerRunner runner) { runHandler_ = std::move(runner); }

    void SaveWithDialog(std::shared_ptr<const StepRecord> record);
    // Starts writing and returns; Finished follows.
    void Save(const QString& path, std::shared_ptr<const StepRecord> record);
    void PrintWithDialog(std::shared_ptr<const StepRecord> record);

    bool Writing() const { return thread_ != nullptr; }
    QProgressDialog* Progress() const { return progressDialog_; }

signals:
    // A write ended: written, canceled, or failed (its error then shown).
    void Finished();

private:
    // Runs the job on a thread of its own under the progress dialog.
    void Run(const QString& label, std::int64_t cells, std::function<std::string(DocumentProgress&)> job);
    void End();

    QWidget& window_;
    HandlerRunner runHandler_;
    QString folder_;
    QThread* thread_ = nullptr;
    QProgressDialog* progressDialog_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<DocumentProgress> progress_;
    std::string error_;  // of the job, read once its thread has finished
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace kvento
