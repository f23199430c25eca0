// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On Wayland, the program's modal dialogs (the boxes, the About dialog, and every modal
// window shown, such as the file dialogs and the progress dialogs) marked modal with a
// compositor that offers gtk_shell1 (GNOME's). A Wayland client cannot place its
// windows: a dialog with the main window as parent is placed by the compositor, and
// GNOME's centres over the parent only a window it counts as a dialog, which a Wayland
// toplevel is only once marked modal. Elsewhere (X11, another compositor) nothing is done.

#include <QObject>
#include <memory>

class QWidget;

namespace kvento {

class GtkShell;

// When a dialog's window is to be told to the compositor, given the moment and the window's
// surface now (null while it has none) against the surface marked last (null for none).
// The window is exposed only once its toplevel is made, and before its first frame.
enum class WindowMoment { Exposed, Unexposed, Hidden };
enum class ModalRequest { Nothing, Mark, Release, ReleaseAndMark };
ModalRequest ModalRequestAt(WindowMoment moment, const void* surface, const void* marked);

// Whether a widget being shown is a window that blocks others (a modal one, as a dialog
// run with exec() is), and so is marked as it is shown, whoever made it.
bool BlocksOtherWindows(const QWidget& widget);

class WaylandDialogs {
public:
    // Binds the compositor's gtk_shell1 where the platform is Wayland and it is offered,
    // and from then on marks every modal window as it is shown. Constructed once the
    // application object exists, and destroyed before it, after every dialog it marks.
    WaylandDialogs();
    ~WaylandDialogs();
    WaylandDialogs(const WaylandDialogs&) = delete;
    WaylandDialogs& operator=(const WaylandDialogs&) = delete;

    // Whether the compositor can be told of modal dialogs.
    bool Available() const { return shell_ != nullptr; }

    // From now on, every time the dialog's window is shown, its surface is marked modal
    // before its first frame. Does nothing where the compositor cannot be told.
    void MarkModal(QWidget& dialog) const;

private:
    std::shared_ptr<GtkShell> shell_;
    // Watches the application's widgets for modal windows shown, while the shell is bound.
    std::unique_ptr<QObject> modalWindows_;
};

}  // namespace kvento
