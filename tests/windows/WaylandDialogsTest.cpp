// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs marked modal on Wayland: the rule of when a window's surface is marked,
// what GtkShell sends a compositor (a small one of the test's own, on a socket pair, that
// records every request it is sent), and the silent no-op wherever there is no Wayland
// compositor (here the offscreen platform).

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QProgressDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <wayland-client.h>
#include <wayland-server.h>
#include <functional>
#include <memory>

#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

#include "GtkShell.h"
#include "WaylandDialogs.h"
#include "gtk-shell-modal-client-protocol.h"

using kvento::GtkShell;
using kvento::ModalRequest;
using kvento::WindowMoment;

// Checks the marking of modal windows at three levels: the plain functions that decide whether a
// widget or a moment calls for a mark, GtkShell talking to an in-process compositor, and
// WaylandDialogs on a platform without Wayland. In the wire tests RecordingCompositor serves one
// end of a socket pair on its own thread and Client holds the other. A test sends requests, calls
// Sync, and only then reads Requests, since the round trip is what guarantees the list is
// complete. Compositor, client and shell are declared in that order so that they are destroyed in
// reverse.
Q_DECLARE_METATYPE(kvento::WindowMoment)
Q_DECLARE_METATYPE(kvento::ModalRequest)
using MakeWidget = std::function<std::unique_ptr<QWidget>(QWidget&)>;
// The factory runs inside the test and not while the table is built, so the owner it receives is a
// live widget of that test.
Q_DECLARE_METATYPE(MakeWidget)

namespace {

// A compositor that offers wl_compositor and, if asked, gtk_shell1 at a version, and
// writes down each request as the compositor knows it, by its interface and number
// ("gtk_surface1#1"), get_gtk_surface with its surface's id: the numbers are GNOME's,
// whatever the program's description calls them. It answers get_gtk_surface with a configure event and a bound gtk_shell1 with its
// capabilities, as GNOME's compositor does, so that the client has events to cope with.
// It runs on a thread of its own, since the client's round trips wait for its answers.
class RecordingCompositor {
public:
    // The request number at which Record destroys a gtk_surface1, seen in the list as
    // "gtk_surface1#5".
    static constexpr std::uint32_t kRelease = 5;

    // The globals and the client are created before the thread starts; from then on the display
    // belongs to that thread until the destructor joins it. Version 0 leaves gtk_shell1 out. If no
    // socket pair can be made, no thread starts and ClientFd stays -1.
    explicit RecordingCompositor(std::uint32_t gtkShellVersion) : display_(wl_display_create()) {
        wl_global_create(display_, &wl_compositor_interface, 4, this, BindCompositor);
        // The compositor's own interface may be newer than the program's description.
        offered_ = gtk_shell1_interface;
        // wl_global_create refuses a version above the one in the interface it is given, so
        // offering 5 needs a copy that says 5.
        offered_.version = static_cast<int>(gtkShellVersion);
        if (gtkShellVersion > 0) wl_global_create(display_, &offered_, offered_.version, this, BindGtkShell);
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        // The server's client owns this end and closes it; the other end goes to the test's
        // Client.
        wl_client_create(display_, fds[0]);
        clientFd_ = fds[1];
        thread_ = std::thread([this] { wl_display_run(display_); });
    }

    // The loop has to end before anything is destroyed, because its thread uses the same objects.
    // Clients go before the display, which does not destroy them itself. The thread is not
    // joinable if the constructor returned early.
    ~RecordingCompositor() {
        wl_display_terminate(display_);
        if (thread_.joinable()) thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }

    int ClientFd() const { return clientFd_; }

    // Returns a copy taken under the lock, since the compositor's thread may still be appending.
    std::vector<std::string> Requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // One dispatcher serves every resource made here: libwayland hands it the request number and
    // the raw arguments instead of calling a table of functions. Requests that create an object
    // must get a resource under the id the client chose, or the client's next request on that id
    // would be a protocol error. Requests that end an object destroy its resource. The others are
    // only written down.
    static int Record(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument* arguments) {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<RecordingCompositor*>(wl_resource_get_user_data(resource));
        // Built before the branches below, since two of them destroy the resource that the name is
        // read from.
        std::string request = std::string(wl_resource_get_class(resource)) + "#" + std::to_string(opcode);
        const std::string interface = wl_resource_get_class(resource);
        const wl_client* client = wl_resource_get_client(resource);
        const int version = wl_resource_get_version(resource);
        if (interface == "wl_compositor" && opcode == 0) {
            self->Make(wl_resource_create(const_cast<wl_client*>(client), &wl_surface_interface, version, arguments[0].n));
        } else if (interface == "wl_surface" && opcode == 0) {
            wl_resource_destroy(resource);
        } else if (interface == "gtk_shell1" && opcode == 0) {
            // On the server an object argument points to the start of its wl_resource, hence the
            // cast. The id is the same number the client sees on its proxy, so a test can compare
            // the two.
            request += " wl_surface@" + std::to_string(wl_resource_get_id(reinterpret_cast<wl_resource*>(arguments[1].o)));
            wl_resource* surface = wl_resource_create(const_cast<wl_client*>(client), &gtk_surface1_interface, version, arguments[0].n);
            self->Make(surface);
            wl_array states;
            wl_array_init(&states);
            // Event 0 is configure, sent here with an empty list of states. The array is
            // marshalled during the call and can be released right after it.
            wl_resource_post_event(surface, 0, &states);
            wl_array_release(&states);
        } else if (interface == "gtk_surface1" && opcode == kRelease) {
            wl_resource_destroy(resource);
        }
        // The entry is added before this thread handles the client's next request, so the answer
        // to a later sync proves it is in the list.
        const std::lock_guard lock(self->mutex_);
        self->requests_.push_back(request);
        return 0;
    }

    // Passes this as the resource's user data, which is where Record finds the compositor again.
    void Make(wl_resource* resource) { wl_resource_set_dispatcher(resource, Record, nullptr, this, nullptr); }

    static void BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static_cast<RecordingCompositor*>(data)->Make(wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id));
    }

    // Runs on the compositor's thread when the client binds. The version written down is the one
    // the client asked for, which shows what GtkShell::Bind chose.
    static void BindGtkShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        auto* self = static_cast<RecordingCompositor*>(data);
        wl_resource* shell = wl_resource_create(client, &gtk_shell1_interface, static_cast<int>(version), id);
        self->Make(shell);
        wl_resource_post_event(shell, 0, 0u);
        const std::lock_guard lock(self->mutex_);
        self->requests_.push_back("bound gtk_shell1 at version " + std::to_string(version));
    }

    wl_display* display_;
    // The global keeps a pointer to this interface, so it is a member and not a local of the
    // constructor.
    wl_interface offered_{};
    int clientFd_ = -1;
    std::thread thread_;
    // Guards requests_, the list that both threads touch.
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

// A client of it: its connection and a wl_compositor bound on the default queue, as a
// toolkit has them.
struct Client {
    // One round trip is enough: the registry announces its globals before the sync is answered, so
    // compositor is set by the time it returns. The bound object outlives the registry destroyed
    // here. The connection takes over the descriptor and closes it on disconnect.
    explicit Client(int fd) : display(wl_display_connect_to_fd(fd)) {
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kListener, this);
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
    }
    // Proxies have to be destroyed while the connection exists, so a GtkShell made on this display
    // must be gone before this runs.
    ~Client() {
        if (compositor != nullptr) wl_compositor_destroy(compositor);
        wl_display_disconnect(display);
    }

    // Picks out wl_compositor alone; gtk_shell1 is left for GtkShell::Bind to find by itself.
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        auto* self = static_cast<Client*>(data);
        if (std::string(interface) == "wl_compositor")
            self->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    }
    // Does nothing, but has to exist: libwayland aborts on an event whose listener slot is null.
    static void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener kListener = {Global, GlobalRemoved};

    // Every request sent so far has reached the compositor, and its answers have come.
    bool Sync() { return wl_display_roundtrip(display) >= 0 && wl_display_get_error(display) == 0; }

    wl_display* display;
    wl_compositor* compositor = nullptr;
};

// Drops the toolkit's own traffic and keeps the shell's. Only the start of the entry is tested, so
// "gtk_shell1#0 wl_surface@3" stays while "wl_surface#0" goes.
std::vector<std::string> Filtered(const std::vector<std::string>& requests) {
    std::vector<std::string> shown;
    for (const std::string& request : requests) {
        if (request.rfind("wl_compositor#", 0) != 0 && request.rfind("wl_surface#", 0) != 0) shown.push_back(request);
    }
    return shown;
}

// Makes one string of the list, so that a failed comparison prints the whole sequence in order. An
// empty list gives an empty string.
QString Joined(const std::vector<std::string>& requests) {
    QStringList list;
    for (const std::string& request : requests) list.append(QString::fromStdString(request));
    return list.join(QStringLiteral("; "));
}

}  // namespace

class WaylandDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void requestAtEachMoment_data();
    void requestAtEachMoment();
    void surfaceMarkedAfterItsEarlierOneReleased();
    void bindsAtTheVersionBothKnow_data();
    void bindsAtTheVersionBothKnow();
    void nothingBoundWithoutGtkShell();
    void marksASurfaceModalAndReleasesIt();
    void beforeVersion4TheMarkIsDroppedWithoutARequest();
    void offscreenMarksNothing();
    void modalWindowsAreMarkedAsShown_data();
    void modalWindowsAreMarkedAsShown();
};

void WaylandDialogsTest::modalWindowsAreMarkedAsShown_data() {
    using Make = MakeWidget;
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a dialog run with exec()") << Make([](QWidget& owner) {
        auto dialog = std::make_unique<QDialog>(&owner);
        // exec() sets this attribute itself, but would then block in its own event loop.
        dialog->setAttribute(Qt::WA_ShowModal);
        return dialog;
    }) << true;
    QTest::newRow("a modal file dialog") << Make([](QWidget& owner) {
        auto dialog = std::make_unique<QFileDialog>(&owner);
        dialog->setModal(true);
        return dialog;
    }) << true;
    QTest::newRow("a progress dialog modal for its window") << Make([](QWidget& owner) {
        auto dialog = std::make_unique<QProgressDialog>(&owner);
        dialog->setWindowModality(Qt::WindowModal);
        return dialog;
    }) << true;
    QTest::newRow("a dialog left modeless") << Make([](QWidget& owner) { return std::make_unique<QDialog>(&owner); })
                                            << false;
    QTest::newRow("a window of its own") << Make([](QWidget&) { return std::make_unique<QWidget>(); }) << false;
    // Modality set on a child that is not a window blocks nothing, so the property alone must not
    // decide.
    QTest::newRow("a modal widget inside a window") << Make([](QWidget& owner) {
        auto inside = std::make_unique<QWidget>(&owner);
        inside->setWindowModality(Qt::ApplicationModal);
        return inside;
    }) << false;
    // A menu is a window of its own kind, a popup, and is not modal.
    QTest::newRow("a context menu") << Make([](QWidget& owner) { return std::make_unique<QMenu>(&owner); }) << false;
}

void WaylandDialogsTest::modalWindowsAreMarkedAsShown() {
    QFETCH(MakeWidget, make);
    QFETCH(bool, marked);
    QWidget owner;
    // Declared after its owner and so destroyed first; a child leaves its parent's list as it
    // dies, and the owner does not delete it again. The widget is never shown: the answer comes
    // from its properties.
    const std::unique_ptr<QWidget> widget = make(owner);
    QCOMPARE(kvento::BlocksOtherWindows(*widget), marked);
}

void WaylandDialogsTest::requestAtEachMoment_data() {
    QTest::addColumn<WindowMoment>("moment");
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("marked");
    QTest::addColumn<ModalRequest>("request");
    // Surfaces by number, 0 for none.
    QTest::newRow("first exposure of a surface") << WindowMoment::Exposed << 1 << 0 << ModalRequest::Mark;
    QTest::newRow("exposed again: marked once") << WindowMoment::Exposed << 1 << 1 << ModalRequest::Nothing;
    QTest::newRow("exposed without a surface") << WindowMoment::Exposed << 0 << 0 << ModalRequest::Nothing;
    // Losing sight of the surface does not drop the mark; that waits for Hidden or for a new
    // surface.
    QTest::newRow("exposed without a surface, one marked") << WindowMoment::Exposed << 0 << 1 << ModalRequest::Nothing;
    // Surface 2 appears while the mark is still on 1: the old mark has to go before the new one is
    // made.
    QTest::newRow("a new surface unhidden") << WindowMoment::Exposed << 2 << 1 << ModalRequest::ReleaseAndMark;
    QTest::newRow("unexposed: no toplevel yet") << WindowMoment::Unexposed << 1 << 0 << ModalRequest::Nothing;
    // A window may be covered and exposed again on the same surface, so the mark stays.
    QTest::newRow("unexposed while marked") << WindowMoment::Unexposed << 1 << 1 << ModalRequest::Nothing;
    QTest::newRow("hidden while marked") << WindowMoment::Hidden << 1 << 1 << ModalRequest::Release;
    QTest::newRow("hidden, nothing marked") << WindowMoment::Hidden << 1 << 0 << ModalRequest::Nothing;
}

void WaylandDialogsTest::requestAtEachMoment() {
    QFETCH(WindowMoment, moment);
    QFETCH(int, surface);
    QFETCH(int, marked);
    QFETCH(ModalRequest, request);
    // Only the addresses count, as the surfaces are compared as pointers: number 2 becomes
    // &surfaces[2], and 0 becomes null, which leaves the first element unused.
    const int surfaces[3] = {};
    auto at = [&](int number) { return number == 0 ? nullptr : static_cast<const void*>(&surfaces[number]); };
    QCOMPARE(kvento::ModalRequestAt(moment, at(surface), at(marked)), request);
}

// A window shown, hidden and shown again gets a surface of its own each time: each is
// marked, once.
void WaylandDialogsTest::surfaceMarkedAfterItsEarlierOneReleased() {
    // Two objects alive at once, so their addresses are sure to differ.
    const int first = 0, second = 0;
    const void* marked = nullptr;
    int marks = 0;
    // Plays the caller's part: it carries out each answer on marked, which the next question then
    // depends on. The release comes first because ReleaseAndMark passes through both branches, and
    // the other order would wipe out the new mark.
    auto follow = [&](WindowMoment moment, const void* surface) {
        const ModalRequest request = kvento::ModalRequestAt(moment, surface, marked);
        if (request == ModalRequest::Release || request == ModalRequest::ReleaseAndMark) marked = nullptr;
        if (request == ModalRequest::Mark || request == ModalRequest::ReleaseAndMark) {
            marked = surface;
            ++marks;
        }
    };
    // Nothing is asked for before the first exposure, that exposure marks, and the repeat adds
    // nothing, which leaves one mark.
    follow(WindowMoment::Unexposed, &first);
    follow(WindowMoment::Exposed, &first);
    follow(WindowMoment::Exposed, &first);
    QCOMPARE(marks, 1);
    // No surface is given here, so the release must follow from the mark alone.
    follow(WindowMoment::Hidden, nullptr);
    QCOMPARE(marked, nullptr);
    follow(WindowMoment::Exposed, &second);
    QCOMPARE(marks, 2);
    QCOMPARE(marked, static_cast<const void*>(&second));
}

// The version bound is the smaller of the one offered and 4: an offer of 5 gives 4, an offer of 3
// stays 3.
void WaylandDialogsTest::bindsAtTheVersionBothKnow_data() {
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("bound");
    QTest::newRow("GNOME 43's 5") << 5 << 4;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("an older 3") << 3 << 3;
    QTest::newRow("1") << 1 << 1;
}

void WaylandDialogsTest::bindsAtTheVersionBothKnow() {
    QFETCH(int, offered);
    QFETCH(int, bound);
    RecordingCompositor compositor(static_cast<std::uint32_t>(offered));
    Client client(compositor.ClientFd());
    auto shell = GtkShell::Bind(client.display);
    QVERIFY(shell != nullptr);
    QCOMPARE(shell->Version(), static_cast<std::uint32_t>(bound));
    // Its capabilities event went to the shell's own queue, and broke nothing.
    QVERIFY(client.Sync());
    // Checked at the other end too: the compositor saw a single bind at that version, and no other
    // request to the shell.
    QCOMPARE(Joined(Filtered(compositor.Requests())), QStringLiteral("bound gtk_shell1 at version %1").arg(bound));
}

void WaylandDialogsTest::nothingBoundWithoutGtkShell() {
    QCOMPARE(GtkShell::Bind(nullptr), nullptr);
    RecordingCompositor compositor(0);
    Client client(compositor.ClientFd());
    // Shows that the connection works and globals arrive, so the null below comes from the lack of
    // gtk_shell1.
    QVERIFY(client.compositor != nullptr);
    QCOMPARE(GtkShell::Bind(client.display), nullptr);
    QVERIFY(client.Sync());
    QCOMPARE(Joined(Filtered(compositor.Requests())), QString());
}

// get_gtk_surface (0) names the surface, set_modal (1) follows on the object it made,
// release (5) ends it; the compositor's configure event on that object breaks nothing.
void WaylandDialogsTest::marksASurfaceModalAndReleasesIt() {
    RecordingCompositor compositor(5);
    Client client(compositor.ClientFd());
    auto shell = GtkShell::Bind(client.display);
    QVERIFY(shell != nullptr);
    wl_surface* surface = wl_compositor_create_surface(client.compositor);
    // Read now, while the surface exists, to be matched with the id the compositor writes down.
    const std::string id = std::to_string(wl_proxy_get_id(reinterpret_cast<wl_proxy*>(surface)));
    gtk_surface1* mark = shell->MarkModal(surface);
    QVERIFY(mark != nullptr);
    QVERIFY(client.Sync());
    QCOMPARE(Joined(Filtered(compositor.Requests())),
             QString::fromStdString("bound gtk_shell1 at version 4; gtk_shell1#0 wl_surface@" + id + "; gtk_surface1#1"));
    // Hidden: the toolkit destroys the surface, then the mark is released.
    wl_surface_destroy(surface);
    // The mark outlives its surface here, and releasing it in this order must still be accepted by
    // the compositor.
    shell->Release(mark);
    QVERIFY(client.Sync());
    const std::vector<std::string> requests = compositor.Requests();
    // The unfiltered list serves here, since the surface's own destroy was sent before the
    // release.
    QCOMPARE(QString::fromStdString(requests.back()), QStringLiteral("gtk_surface1#5"));
    // Destroying the shell must leave the connection without an error, which the next round trip
    // would report.
    shell.reset();
    QVERIFY(client.Sync());
}

// Version 3 has no release request, so the mark is given up on the client's side alone and
// set_modal stays the last thing the shell's objects sent.
void WaylandDialogsTest::beforeVersion4TheMarkIsDroppedWithoutARequest() {
    RecordingCompositor compositor(3);
    Client client(compositor.ClientFd());
    auto shell = GtkShell::Bind(client.display);
    QVERIFY(shell != nullptr);
    wl_surface* surface = wl_compositor_create_surface(client.compositor);
    shell->Release(shell->MarkModal(surface));
    wl_surface_destroy(surface);
    QVERIFY(client.Sync());
    // Filtered, because the destroy of the surface comes last in the full list.
    const std::vector<std::string> requests = Filtered(compositor.Requests());
    QCOMPARE(QString::fromStdString(requests.back()), QStringLiteral("gtk_surface1#1"));
}

// No Wayland compositor: the dialogs are left alone, shown and hidden as before.
void WaylandDialogsTest::offscreenMarksNothing() {
    const kvento::WaylandDialogs dialogs;
    QVERIFY(!dialogs.Available());
    QDialog dialog;
    dialogs.MarkModal(dialog);
    // MarkModal has attached no helper object to the dialog.
    QCOMPARE(dialog.findChildren<QObject*>().size(), 0);
    // Showing and hiding still work after MarkModal was called.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.hide();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(WaylandDialogsTest)
#include "WaylandDialogsTest.moc"
