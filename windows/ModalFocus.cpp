// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalFocus.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace kvento {
namespace {

// Qt's own rule: a modal window blocks every window but itself and those transient for
// it; a window-modal one only the windows it is transient for.
bool IsBlockedBy(const QWindow& window, const QWindow& modal) {
    if (&window == &modal || modal.isAncestorOf(&window)) return false;
    return modal.modality() == Qt::ApplicationModal || window.isAncestorOf(&modal);
}

QWindow* TopLevelWindowWithId(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr && window->winId() == id) return window;
    }
    return nullptr;
}

// A window disabled while a dialog transient for it is shown (the About dialog over the
// main window) is blocked by that dialog as by a modal one.
QWindow* DialogBlocking(const QWindow& focused) {
    const QWidget* widget = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == &focused) {
            widget = candidate;
            break;
        }
    }
    if (widget == nullptr || widget->isEnabled()) return nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->transientParent() == &focused && window->isVisible() && window->handle() != nullptr) return window;
    }
    return nullptr;
}

// The window that is to keep the keyboard when the focus comes to this one: the modal
// window that blocks it, or the dialog over it while it is disabled; none otherwise.
QWindow* BlockingWindow(const QWindow& focused) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal != nullptr && modal->isVisible() && modal->handle() != nullptr)
        return IsBlockedBy(focused, *modal) ? modal : nullptr;
    return DialogBlocking(focused);
}

class ModalFocusKeeper : public QAbstractNativeEventFilter {
public:
    explicit ModalFocusKeeper(xcb_connection_t* connection) : connection_(connection) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // Grabs and the pointer's own focus move no keyboard between windows.
        if (focus->mode != XCB_NOTIFY_MODE_NORMAL && focus->mode != XCB_NOTIFY_MODE_WHILE_GRABBED) return false;
        if (focus->detail == XCB_NOTIFY_DETAIL_POINTER || focus->detail == XCB_NOTIFY_DETAIL_INFERIOR) return false;
        QWindow* focused = TopLevelWindowWithId(focus->event);
        if (focused == nullptr) return false;
        QWindow* blocking = BlockingWindow(*focused);
        if (blocking == nullptr) return false;
        // The focus has just come to the program, so passing it among its own windows
        // is the client's to do; done at once, the current time is the focus event's.
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(blocking->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(connection_);
        return false;
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

void KeepKeyboardWithModalBoxOnX11() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    // Lives as long as the program: the application object keeps no ownership of filters.
    static ModalFocusKeeper keeper(x11->connection());
    QCoreApplication::instance()->installNativeEventFilter(&keeper);
}

}  // namespace kvento
