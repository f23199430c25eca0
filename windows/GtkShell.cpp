// SPDX-License-Identifier: GPL-3.0-or-later
#include "GtkShell.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "gtk-shell-modal-client-protocol.h"

namespace kvento {
namespace {

struct Offer {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
};

void Global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
    if (std::strcmp(interface, gtk_shell1_interface.name) != 0) return;
    auto* offer = static_cast<Offer*>(data);
    offer->name = name;
    offer->version = version;
}

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

// The globals as the compositor lists them, on the queue given: the registry is made
// through a wrapper of the display, so that its events, and the objects bound from it,
// belong to that queue and to no other.
Offer GtkShellOffer(wl_display* display, wl_event_queue* queue, wl_registry** registry) {
    Offer offer;
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (wrapper == nullptr) return offer;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    *registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    if (*registry == nullptr) return offer;
    wl_registry_add_listener(*registry, &kRegistryListener, &offer);
    if (wl_display_roundtrip_queue(display, queue) < 0) return Offer{};
    return offer;
}

}  // namespace

std::unique_ptr<GtkShell> GtkShell::Bind(wl_display* display) {
    if (display == nullptr || wl_display_get_error(display) != 0) return nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    if (queue == nullptr) return nullptr;
    wl_registry* registry = nullptr;
    const Offer offer = GtkShellOffer(display, queue, &registry);
    gtk_shell1* shell = nullptr;
    const std::uint32_t version = std::min(offer.version, kNewestVersion);
    if (offer.name != 0 && version >= 1) {
        shell = static_cast<gtk_shell1*>(wl_registry_bind(registry, offer.name, &gtk_shell1_interface, version));
    }
    // The registry's later events (globals added or removed) are of no use here.
    if (registry != nullptr) wl_registry_destroy(registry);
    if (shell == nullptr) {
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    return std::unique_ptr<GtkShell>(new GtkShell(display, queue, shell, version));
}

GtkShell::GtkShell(wl_display* display, wl_event_queue* queue, gtk_shell1* shell, std::uint32_t version)
    : display_(display), queue_(queue), shell_(shell), version_(version) {}

GtkShell::~GtkShell() {
    // gtk_shell1 has no destructor request: the compositor keeps it until the client goes.
    gtk_shell1_destroy(shell_);
    wl_event_queue_destroy(queue_);
}

gtk_surface1* GtkShell::MarkModal(wl_surface* surface) {
    DropEvents();
    gtk_surface1* mark = gtk_shell1_get_gtk_surface(shell_, surface);
    if (mark != nullptr) gtk_surface1_set_modal(mark);
    return mark;
}

void GtkShell::Release(gtk_surface1* mark) {
    if (mark == nullptr) return;
    DropEvents();
    if (version_ >= GTK_SURFACE1_RELEASE_SINCE_VERSION) {
        gtk_surface1_release(mark);
    } else {
        // Before version 4 the compositor keeps the object until the client goes.
        gtk_surface1_destroy(mark);
    }
}

// Events already read from the connection are dispatched on this queue alone, without
// reading: the objects have no listeners, so each is dropped.
void GtkShell::DropEvents() { wl_display_dispatch_queue_pending(display_, queue_); }

}  // namespace kvento
