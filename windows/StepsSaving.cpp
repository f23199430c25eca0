// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsSaving.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <new>

#include "Errors.h"
#include "StepRecord.h"
#include "StepsDocumentContent.h"
#include "StepsHtml.h"
#include "StepsPages.h"

namespace kvento {
namespace {

// Saves or prints a recorded solve while the windows keep answering. Save and PrintWithDialog hand
// Run a job that shares the document's content; Run starts it on a thread, and End, called once
// that thread has finished, takes the dialog and timer down and reports an error. The two sides
// share the progress, through which a cancel reaches the job, and the error text. A non-null
// thread_ marks a write under way, and new requests are dropped meanwhile. A small document to
// print skips the thread and is painted into a preview.
const QString kHtmlFilter = QStringLiteral("Веб-страницы HTML (*.html *.htm)");
const QString kPdfFilter = QStringLiteral("Документы PDF (*.pdf)");

// A document this small is laid out whole for the preview, which keeps every page.
constexpr std::int64_t kMostPreviewedCells = 100'000;

[[noreturn]] void WriteFailed(const QFileDevice& file) {
    throw Exception("cannot write: " + file.errorString().toStdString());
}

// Writes in pieces of a megabyte into a file opened unbuffered, so that a write that
// fails is seen at once: the save file's commit does not look at a failed flush. A
// failed write is told by the writer's next one and by Failed(): no exception may leave
// the PDF writer's calls.
class ChunkedOut : public QIODevice {
public:
    explicit ChunkedOut(QSaveFile& file) : file_(file) { open(QIODevice::WriteOnly); }
    bool Failed() const { return failed_; }
    void Flush() {
        // Writes the rest, which is under a megabyte, and tells of an earlier failure too; after
        // one, nothing more is written.
        if (!failed_ && !buffer_.isEmpty() && file_.write(buffer_) != buffer_.size()) failed_ = true;
        buffer_.clear();
        if (failed_) WriteFailed(file_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_) return -1;
        buffer_.append(data, size);
        // The buffer goes out whole once it reaches 1,048,576 bytes: with 1,048,000 held, a piece
        // of 600 makes one write of 1,048,600.
        if (buffer_.size() < (1 << 20)) return size;
        if (file_.write(buffer_) != buffer_.size()) {
            failed_ = true;
            setErrorString(file_.errorString());
            return -1;
        }
        buffer_.clear();
        return size;
    }

private:
    QSaveFile& file_;
    QByteArray buffer_;
    bool failed_ = false;
};

// The whole document into the file, which replaces the old one only when written whole;
// a cancel leaves the old one.
void WriteDocument(const QString& path, const StepsDocumentContent& content, DocumentProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) WriteFailed(file);
    ChunkedOut out(file);
    bool written = false;
    if (IsPdfName(path)) {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(StepsDocumentContent::Title());
        pdf.setCreator(QStringLiteral("Kvento"));
        written = PaintStepsPages(content, pdf, progress);
    } else {
        written = WriteStepsHtml(content, out, progress);
    }
    // Only after the PDF writer is gone, so that its last bytes are in the buffer too. A failure
    // throws here, before the commit, and the old file stays.
    out.Flush();
    // A cancel that comes after the last piece was painted still counts.
    if (!written || progress.Canceled()) {
        file.cancelWriting();
        return;
    }
    if (!file.commit()) WriteFailed(file);
}

}  // namespace

QString StepsFilters() { return kHtmlFilter + QStringLiteral(";;") + kPdfFilter; }

QString StepsFileName(const QString& path, const QString& selectedFilter) {
    // A suffix typed by the user wins over the filter: "steps.pdf" stays a PDF under the HTML
    // filter, while "steps" under the PDF filter becomes "steps.pdf".
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + (selectedFilter == kPdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".html"));
}

bool IsPdfName(const QString& path) { return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }

StepsSaving::StepsSaving(QWidget& window)
    : QObject(&window), window_(window), runHandler_([](const std::function<void()>& handler) { handler(); }) {}

StepsSaving::~StepsSaving() {
    // The window goes: the writer is stopped and waited for, and leaves no file.
    if (thread_ != nullptr) {
        progress_->canceled = true;
        // The thread uses progress_, error_ and perhaps printer_, which are destroyed after this
        // body, so it has to end first.
        thread_->wait();
        delete thread_;
    }
}

void StepsSaving::SaveWithDialog(std::shared_ptr<const StepRecord> record) {
    if (record == nullptr || record->StepCount() == 0 || Writing()) return;
    QString filter = kHtmlFilter;
    const QString path =
        QFileDialog::getSaveFileName(&window_, QStringLiteral("Сохранить шаги"), folder_, StepsFilters(), &filter);
    if (path.isEmpty()) return;
    const QString named = StepsFileName(path, filter);
    // Kept only for an accepted name; the next dialog opens in this folder.
    folder_ = QFileInfo(named).absolutePath();
    Save(named, std::move(record));
}

void StepsSaving::Save(const QString& path, std::shared_ptr<const StepRecord> record) {
    if (record == nullptr || record->StepCount() == 0 || Writing()) return;
    auto content = std::make_shared<const StepsDocumentContent>(std::move(record));
    // The job outlives this call, so it holds the path and the content by value. Its exceptions
    // become the returned text, since none may leave the thread; an empty text means no error.
    Run(QStringLiteral("Сохранение шагов: %1").arg(QFileInfo(path).fileName()), content->CellCount(),
        [path, content](DocumentProgress& progress) {
            try {
                WriteDocument(path, *content, progress);
            } catch (const Exception& error) {
                return path.toStdString() + ": " + error.Message();
            }
            return std::string();
        });
}

void StepsSaving::PrintWithDialog(std::shared_ptr<const StepRecord> record) {
    if (record == nullptr || record->StepCount() == 0 || Writing()) return;
    auto content = std::make_shared<const StepsDocumentContent>(std::move(record));
    // A member, not a local: the printing thread still uses it after this method has returned.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(StepsDocumentContent::Title());
    printer_->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    // Exactly 100,000 cells still get the preview; 100,001 go to the print dialog and a thread.
    if (content->CellCount() <= kMostPreviewedCells) {
        QPrintPreviewDialog preview(printer_.get(), &window_);
        // The preview asks again whenever its page settings change, and each time the whole
        // document is painted anew, in the window's thread.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [content](QPrinter* printer) {
            DocumentProgress progress;
            PaintStepsPages(*content, *printer, progress);
        });
        preview.exec();
        return;
    }
    QPrintDialog dialog(printer_.get(), &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    QPrinter* printer = printer_.get();
    Run(QStringLiteral("Печать шагов"), content->CellCount(), [printer, content](DocumentProgress& progress) {
        try {
            // A canceled job is aborted, so that the pages painted so far are not sent on as a
            // finished document.
            if (!PaintStepsPages(*content, *printer, progress)) printer->abort();
        } catch (const Exception& error) {
            return error.Message();
        }
        return std::string();
    });
}

void StepsSaving::Run(const QString& label, std::int64_t cells,
                      std::function<std::string(DocumentProgress&)> job) {
    progress_ = std::make_unique<DocumentProgress>();
    error_.clear();
    // The dialog counts in int: 3,000,000,000 cells give a maximum of 2,147,483,647, and the timer
    // cuts the value shown to the same limit.
    const int most = static_cast<int>(std::min<std::int64_t>(cells, std::numeric_limits<int>::max()));
    progressDialog_ = new QProgressDialog(label, QStringLiteral("Отмена"), 0, most, &window_);
    progressDialog_->setObjectName(QStringLiteral("StepsProgress"));
    progressDialog_->setWindowTitle(QStringLiteral("Шаги решения"));
    progressDialog_->setWindowModality(Qt::WindowModal);
    // Otherwise the dialog would reset and close itself on reaching its maximum, while the job may
    // still be writing; End closes it.
    progressDialog_->setAutoClose(false);
    progressDialog_->setAutoReset(false);
    progressDialog_->setMinimumDuration(300);
    progressDialog_->setValue(0);
    DocumentProgress* progress = progress_.get();
    // Only sets the flag; the thread runs on until the job looks at it.
    connect(progressDialog_, &QProgressDialog::canceled, this, [progress] { progress->canceled = true; });
    timer_ = new QTimer(this);
    // Widgets belong to the window's thread, so the job only counts cells in an atomic and the
    // timer carries the count to the dialog.
    connect(timer_, &QTimer::timeout, this, [this, progress, most] {
        progressDialog_->setValue(static_cast<int>(std::min<std::int64_t>(progress->cells.load(), most)));
    });
    timer_->start(100);
    thread_ = QThread::create([this, progress, job = std::move(job)] {
        try {
            error_ = job(*progress);
        } catch (const std::bad_alloc&) {
            error_ = "Out of memory";
        }
    });
    // This object lives in the window's thread, so End is queued there and may touch widgets.
    connect(thread_, &QThread::finished, this, &StepsSaving::End);
    thread_->start();
}

void StepsSaving::End() {
    timer_->stop();
    timer_->deleteLater();
    timer_ = nullptr;
    thread_->deleteLater();
    thread_ = nullptr;
    progressDialog_->hide();
    progressDialog_->deleteLater();
    progressDialog_ = nullptr;
    // Taken into a local, as a handler of Finished may start a new write, and Run clears error_.
    const std::string error = std::move(error_);
    error_.clear();
    // Before Finished, so that a print started by its handler keeps its own printer; thread_ is
    // null by then for the same reason, or the new request would be dropped.
    printer_.reset();
    emit Finished();
    // Thrown inside the runner, so that the window's own handling of errors catches it. It comes
    // last, when nothing is left to take down.
    if (!error.empty()) runHandler_([&error] { throw Exception(error); });
}

}  // namespace kvento
