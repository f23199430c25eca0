#include "FocusRelay.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

namespace kvento {
namespace {

class FocusRelay : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        QWindow* modal = QGuiApplication::modalWindow();
        if (modal == nullptr || focus->event == modal->winId() || focus->mode != XCB_NOTIFY_MODE_NORMAL) return false;
        // Qt still counts the box active: it never took the focus from it.
        QTimer::singleShot(0, modal, [box = QPointer<QWindow>(modal)] {
            if (box != nullptr && box->isVisible()) box->requestActivate();
        });
        return false;
    }
};

}  // namespace

void RelayFocusToModalBoxOnX11() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Lives as long as the program: the application object keeps no ownership of filters.
    static FocusRelay relay;
    QCoreApplication::instance()->installNativeEventFilter(&relay);
}

}  // namespace kvento
