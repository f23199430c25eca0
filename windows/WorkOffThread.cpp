// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkOffThread.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace kvento {
namespace {

constexpr int kProgressShownAfterMs = 300;
// How often the window's thread looks whether the work is done.
constexpr std::chrono::milliseconds kLookInterval{10};

// Shared by the window's thread and the work's, which may outlive the wait once it is
// cancelled.
struct Outcome {
    std::atomic<bool> done{false};
    std::exception_ptr error;
};

}  // namespace

bool RunOffThread(QWidget& parent, const QString& label, std::function<void(std::stop_token)> work) {
    const auto outcome = std::make_shared<Outcome>();
    std::stop_source stop;
    std::thread worker([outcome, work = std::move(work), token = stop.get_token()] {
        try {
            work(token);
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->done.store(true, std::memory_order_release);
    });
    // However the wait ends before the work does (a cancel, an error here), the work is
    // asked to stop and left to end on its own: a read may block for good.
    struct LeaveUnlessJoined {
        std::thread& worker;
        std::stop_source& stop;
        ~LeaveUnlessJoined() {
            if (!worker.joinable()) return;
            stop.request_stop();
            worker.detach();
        }
    } leave{worker, stop};

    QProgressDialog progress(label, QStringLiteral("Отмена"), 0, 0, &parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(kProgressShownAfterMs);
    // At its minimum the value starts the timer that shows the dialog.
    progress.setValue(0);
    QTimer look;
    look.start(kLookInterval);
    QEventLoop loop;
    while (!outcome->done.load(std::memory_order_acquire) && !progress.wasCanceled()) {
        // The user's input waits until the dialog shows: from then on it is the dialog's,
        // whose modality keeps the window's controls from the user.
        loop.processEvents(QEventLoop::WaitForMoreEvents |
                           (progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
    }
    if (!outcome->done.load(std::memory_order_acquire)) return false;
    worker.join();
    if (outcome->error) std::rethrow_exception(outcome->error);
    return true;
}

}  // namespace kvento
