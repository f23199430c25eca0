// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "GtkShell.h"

namespace kvento {

// Decides when a dialog's surface is to be marked modal and carries that decision out on Wayland.
// An application-wide event filter passes modal windows being shown to MarkModal, which attaches
// one watcher to each dialog; the watcher follows the dialog's native window and turns its events
// into moments for this function. The answer depends on the surface marked last: first exposure of
// A gives Mark, another exposure of A gives Nothing, exposure of B while A is marked gives
// ReleaseAndMark, and hiding gives Release. Without a bound shell neither the filter nor a watcher
// is created.
ModalRequest ModalRequestAt(WindowMoment moment, const void* surface, const void* marked) {
    switch (moment) {
    case WindowMoment::Hidden:
        return marked != nullptr ? ModalRequest::Release : ModalRequest::Nothing;
    case WindowMoment::Unexposed:
        return ModalRequest::Nothing;
    case WindowMoment::Exposed:
        if (surface == nullptr || surface == marked) return ModalRequest::Nothing;
        return marked != nullptr ? ModalRequest::ReleaseAndMark : ModalRequest::Mark;
    }
    return ModalRequest::Nothing;
}

// Modality set on a child widget does not count, and a window left NonModal has to be handed to
// MarkModal directly.
bool BlocksOtherWindows(const QWidget& widget) { return widget.isWindow() && widget.windowModality() != Qt::NonModal; }

namespace {

const QString kMarkingName = QStringLiteral("ModalMarking");

QPlatformNativeInterface* WaylandInterface() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    return QGuiApplication::platformNativeInterface();
}

// Watches one dialog: its window, as the toolkit makes it, and each surface the window is
// given, shown after shown. A child of the dialog, so it goes with it.
class ModalMarking : public QObject {
public:
    ModalMarking(QWidget& dialog, std::shared_ptr<GtkShell> shell)
        : QObject(&dialog), dialog_(dialog), shell_(std::move(shell)) {
        setObjectName(kMarkingName);
        dialog.installEventFilter(this);
        // The native window may already exist here; if not, window_ stays null until the dialog's
        // Show event looks again.
        WatchWindow();
    }

    // Runs while the dialog is deleting its children, so it goes through the shell alone and
    // leaves the dialog untouched.
    ~ModalMarking() override { Release(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget is shown before its window is: the window exists by then.
        if (watched == &dialog_ && event->type() == QEvent::Show) WatchWindow();
        if (watched == window_ && window_ != nullptr) Follow(*event);
        return false;
    }

private:
    // A dialog can be given a new native window. The filter then moves to it, and the mark held
    // for the old one is released first.
    void WatchWindow() {
        QWindow* window = dialog_.windowHandle();
        if (window == window_) return;
        if (window_ != nullptr) window_->removeEventFilter(this);
        Release();
        window_ = window;
        if (window_ != nullptr) window_->installEventFilter(this);
    }

    void Follow(const QEvent& event) {
        WindowMoment moment;
        if (event.type() == QEvent::Expose) {
            // An expose event also reports the loss of exposure; that keeps the mark, since the
            // surface may be the same when the window is exposed again.
            moment = window_->isExposed() ? WindowMoment::Exposed : WindowMoment::Unexposed;
        } else if (event.type() == QEvent::Hide ||
                   (event.type() == QEvent::PlatformSurface &&
                    static_cast<const QPlatformSurfaceEvent&>(event).surfaceEventType() ==
                        QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)) {
            // Release happens while the platform surface still exists, so the mark does not
            // outlast it.
            moment = WindowMoment::Hidden;
        } else {
            return;
        }
        void* surface = nullptr;
        if (moment == WindowMoment::Exposed) {
            if (QPlatformNativeInterface* native = WaylandInterface())
                surface = native->nativeResourceForWindow(QByteArrayLiteral("surface"), window_);
        }
        switch (ModalRequestAt(moment, surface, markedSurface_)) {
        case ModalRequest::Nothing:
            break;
        case ModalRequest::Release:
            Release();
            break;
        case ModalRequest::ReleaseAndMark:
            // Mark overwrites mark_, so the old mark must be released before its pointer is lost.
            Release();
            Mark(surface);
            break;
        case ModalRequest::Mark:
            Mark(surface);
            break;
        }
    }

    void Mark(void* surface) {
        mark_ = shell_->MarkModal(static_cast<wl_surface*>(surface));
        markedSurface_ = surface;
    }

    void Release() {
        shell_->Release(mark_);
        mark_ = nullptr;
        markedSurface_ = nullptr;
    }

    QWidget& dialog_;
    // Shared, so that the shell still exists when the destructor releases the mark.
    std::shared_ptr<GtkShell> shell_;
    QPointer<QWindow> window_;
    gtk_surface1* mark_ = nullptr;
    // Kept for comparison only and never dereferenced.
    const void* markedSurface_ = nullptr;
};

// A modal window is shown before its window system's window is (the toolkit sends the
// widget its show event first), so it is marked in time for its first frame: Qt's own
// dialogs too (the file dialogs, the progress dialogs), which the program does not make
// itself.
class ModalWindows : public QObject {
public:
    explicit ModalWindows(const WaylandDialogs& dialogs) : dialogs_(dialogs) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // QWindow objects receive Show events too; the widget check makes the cast below valid.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto& widget = static_cast<QWidget&>(*watched);
            if (BlocksOtherWindows(widget)) dialogs_.MarkModal(widget);
        }
        return false;
    }

private:
    const WaylandDialogs& dialogs_;
};

std::shared_ptr<GtkShell> BindGtkShell() {
    QPlatformNativeInterface* native = WaylandInterface();
    if (native == nullptr) return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
    return GtkShell::Bind(display);
}

}  // namespace

WaylandDialogs::WaylandDialogs() : shell_(BindGtkShell()) {
    if (shell_ != nullptr) modalWindows_ = std::make_unique<ModalWindows>(*this);
}

WaylandDialogs::~WaylandDialogs() = default;

void WaylandDialogs::MarkModal(QWidget& dialog) const {
    // A dialog shown again already has its watcher, found by name. Only direct children are
    // searched, so the watcher of a dialog nested inside this one is not mistaken for its own.
    if (shell_ == nullptr || dialog.findChild<QObject*>(kMarkingName, Qt::FindDirectChildrenOnly) != nullptr) return;
    new ModalMarking(dialog, shell_);
}

}  // namespace kvento
