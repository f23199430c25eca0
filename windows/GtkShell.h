// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GNOME's compositor's gtk_shell1, which Kvento uses to mark its dialogs modal: the
// compositor then places them as modal dialogs, centred over their parent. Knows nothing
// of Qt: it is handed the connection and the surfaces.

#include <cstdint>
#include <memory>

struct gtk_shell1;
struct gtk_surface1;
struct wl_display;
struct wl_event_queue;
struct wl_surface;

namespace kvento {

class GtkShell {
public:
    // The highest version of gtk_shell1 the program knows (release came in 4).
    static constexpr std::uint32_t kNewestVersion = 4;

    // The compositor's gtk_shell1, or nothing where it offers none or the connection has
    // failed. Its objects live on an event queue of their own, so that whoever dispatches
    // the connection's other queues (the toolkit) never sees their events; one round trip
    // on that queue lists the globals.
    static std::unique_ptr<GtkShell> Bind(wl_display* display);

    GtkShell(const GtkShell&) = delete;
    GtkShell& operator=(const GtkShell&) = delete;
    ~GtkShell();

    std::uint32_t Version() const { return version_; }

    // Marks the window of a surface modal, which the compositor heeds only once the
    // surface has its xdg_toplevel and before its first buffer is committed. A surface is
    // marked once: a second gtk_surface1 for it is a protocol error. The mark is the
    // program's until Release, whether or not the surface still stands.
    gtk_surface1* MarkModal(wl_surface* surface);
    void Release(gtk_surface1* mark);

private:
    GtkShell(wl_display* display, wl_event_queue* queue, gtk_shell1* shell, std::uint32_t version);
    // The compositor's events on the queue, which the program reads nothing from, are
    // dropped, so that they do not pile up.
    void DropEvents();

    wl_display* display_;
    wl_event_queue* queue_;
    gtk_shell1* shell_;
    std::uint32_t version_;
};

}  // namespace kvento
