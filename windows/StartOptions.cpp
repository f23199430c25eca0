// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartOptions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "ProgramNotice.h"

namespace kvento {
namespace {

// The options that QGuiApplication, QApplication and the xcb platform take out of the
// arguments; Qt reads "--name" as "-name" too.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-geometry",
    "-qwindowtitle", "-title", "-qwindowicon", "-icon", "-session", "-display", "-name", "-visual", "-style",
    "-stylesheet"};
// These stand alone: the argument after one of them is read on its own, as an option or a file.
constexpr std::array<std::string_view, 6> kQtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync",
                                                      "-testability"};
// Given as "-style=NAME" and so on: one argument.
constexpr std::array<std::string_view, 3> kQtJoinedOptions = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <std::size_t N>
bool StartsWithAny(const std::array<std::string_view, N>& prefixes, std::string_view name) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

std::string Refusal(const std::string& reason) { return "Kvento: " + reason + " (see --help)"; }

}  // namespace

const char* const kKventoSynopsis = "Kvento [QT-OPTION]... [FILE]";

StartOptions ReadStartOptions(int argc, const char* const* argv) {
    // The views point into argv, which must stay in place while they are read. The program's name
    // is skipped, and std::min keeps the start from passing the end when argc is 0.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    StartOptions options;
    // Looks through the whole line up to "--" before anything is parsed, so a request for help or
    // the version wins over a bad option ahead of it: "-x --help" shows the help, while "--
    // --help" names a file.
    const auto given = [&arguments](std::string_view option, std::string_view shortForm) {
        for (const std::string_view argument : arguments) {
            if (argument == "--") return false;
            if (argument == option || argument == shortForm) return true;
        }
        return false;
    };
    if (given("--help", "-h")) {
        options.action = StartOptions::Action::Help;
        return options;
    }
    if (given("--version", "-V")) {
        options.action = StartOptions::Action::Version;
        return options;
    }

    // Qt expects the program's name as the first of its arguments, so the list is built like an
    // argv, with a fixed name where argc is 0.
    options.qtArguments.emplace_back(argc > 0 ? argv[0] : "Kvento");
    bool filesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // "-" alone names standard input for other programs; here it is a file's name.
        if (filesOnly || argument.size() < 2 || argument[0] != '-') {
            // An empty argument ends up here too: its size is tested before its first character is
            // read. After "--" so does everything, even "-x" or a second "--".
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            filesOnly = true;
            continue;
        }
        // The name serves only to look the option up, with one dash dropped: "--style=x" is sought
        // as "-style=x". Qt is handed the argument as typed, and a refusal quotes it so.
        const std::string_view name = argument.starts_with("--") ? argument.substr(1) : argument;
        if (Among(kQtOptionsWithValue, name)) {
            if (i + 1 >= arguments.size()) {
                options.action = StartOptions::Action::Refuse;
                options.refusal = Refusal("option '" + std::string(argument) + "' needs a value");
                return options;
            }
            options.qtArguments.emplace_back(argument);
            // The value is taken whatever it looks like, a leading dash included, and ++i steps
            // over it so that the loop does not read it again: "-title -x a.txt" gives Qt the
            // title "-x" and leaves one file, "a.txt".
            options.qtArguments.emplace_back(arguments[++i]);
        } else if (Among(kQtFlags, name) || StartsWithAny(kQtJoinedOptions, name)) {
            options.qtArguments.emplace_back(argument);
        } else {
            options.action = StartOptions::Action::Refuse;
            options.refusal = Refusal("unknown option '" + std::string(argument) + "'");
            return options;
        }
    }
    // The files are handed over in the order given; their number is not checked here.
    return options;
}

// Starting from a std::string makes the + that follows join text: two plain character pointers
// cannot be added.
std::string KventoHelp() {
    return std::string("Usage: ") + kKventoSynopsis +
           "\n"
           "\n"
           "Solves a system of n linear equations in n unknowns by Gaussian elimination,\n"
           "in a window whose texts are Russian. With FILE, the window starts with the\n"
           "system of FILE set up and filled in: one equation a line, its n + 1 fields\n"
           "tab-separated, or comma-separated values with \";\" or \",\" between them.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this text and exit\n"
           "  -V, --version  show the program's version and exit\n"
           "  --             end the options: the next argument is the FILE\n"
           "\n"
           "Qt's own options are taken as Qt defines them, among them:\n"
           "  -platform NAME    the window system: xcb, wayland, offscreen, ...\n"
           "  -display DISPLAY  the X display to open the window on\n"
           "  -style STYLE      the look of the widgets\n"
           "  -reverse          lay the windows out from right to left\n"
           "\n"
           "Exit status:\n"
           "  0  the main window was closed\n"
           "  1  no window could be opened: no display, or one that cannot be reached\n"
           "  2  a bad option\n"
           "\n" +
           kReportingBugs;
}

std::string KventoVersion() { return std::string("Kvento ") + kVersion + "\n" + kCopyrightNotice; }

// The values returned are the exit statuses the help text lists, so the two must change together.
int AnswerWithoutAWindow(const StartOptions& options) {
    // Flushing is part of the test: the stream may hold the text in its buffer, and a full disk or
    // closed pipe then shows only when it is flushed.
    const auto write = [](std::FILE* stream, const std::string& text) {
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
    };
    switch (options.action) {
        case StartOptions::Action::Help:
            return write(stdout, KventoHelp()) ? 0 : 1;
        case StartOptions::Action::Version:
            return write(stdout, KventoVersion()) ? 0 : 1;
        case StartOptions::Action::Refuse:
            // Whether the refusal could be written changes nothing: the status is 2 either way.
            write(stderr, options.refusal + "\n");
            return 2;
        case StartOptions::Action::Start:
            break;
    }
    return 0;
}

}  // namespace kvento
