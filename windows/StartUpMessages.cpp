// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUpMessages.h"

#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kvento {
namespace {

// The one set of messages being held: there is one application object.
StartUpMessages* current = nullptr;

// text must not be null; NoWindowLine calls this only for a variable it has found to be set.
std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

}  // namespace

std::string NoWindowLine(const QString& userPlatform, const char* display, const char* waylandDisplay) {
    const std::string start = "Kvento: cannot open a window: ";
    // A platform the user chose is named alone, whatever the two display values are. The tests
    // below depend on their order: once the case of both being null is ruled out, one being null
    // means that the other is set. With display ":7" and waylandDisplay null, the line names ":7"
    // alone.
    if (!userPlatform.isEmpty())
        return start + "the window system \"" + userPlatform.toStdString() + "\" could not be started";
    if (display == nullptr && waylandDisplay == nullptr) return start + "no display (DISPLAY is not set)";
    if (waylandDisplay == nullptr) return start + "the display " + Quoted(display) + " cannot be reached";
    if (display == nullptr)
        return start + "the Wayland display " + Quoted(waylandDisplay) + " cannot be reached (DISPLAY is not set)";
    return start + "neither the display " + Quoted(display) + " nor the Wayland display " + Quoted(waylandDisplay) +
           " can be reached";
}

StartUpMessages::StartUpMessages(QString userPlatform) : userPlatform_(std::move(userPlatform)) {
    // Set before the handler goes in, since Handle uses current without testing it for null; the
    // destructor clears it only after the handler is out.
    current = this;
    previous_ = qInstallMessageHandler(&StartUpMessages::Handle);
}

StartUpMessages::~StartUpMessages() {
    qInstallMessageHandler(previous_);
    current = nullptr;
    for (const Held& held : held_) {
        // Handle stores a null part as an empty string; this turns it back into null. The pointers
        // stay good through the call because held owns the strings.
        const auto part = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
        const QMessageLogContext context(part(held.file), held.line, part(held.function), part(held.category));
        previous_(held.type, context, held.message);
    }
}

void StartUpMessages::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The warnings in held_ are dropped on this path: _Exit runs no destructors, so they are not
    // replayed.
    if (type == QtFatalMsg) {
        const std::string line = NoWindowLine(current->userPlatform_, std::getenv("DISPLAY"),
                                              std::getenv("WAYLAND_DISPLAY")) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Qt would abort once this returns; nothing of the program has started yet.
        std::_Exit(1);
    }
    const auto text = [](const char* part) { return std::string(part != nullptr ? part : ""); };
    current->held_.push_back(
        Held{type, text(context.file), context.line, text(context.function), text(context.category), message});
}

}  // namespace kvento
