// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Kvento's command line, read before the application object exists: --help and
// --version answer without opening a window, an unknown option is refused, and Qt's
// own options are handed on to the application object.

#include <string>
#include <vector>

namespace kvento {

struct StartOptions {
    enum class Action { Start, Help, Version, Refuse };
    Action action = Action::Start;
    // The program's name and Qt's options with their values, for the application object.
    std::vector<std::string> qtArguments;
    std::vector<std::string> files;  // the operands: every argument after "--" is one
    std::string refusal;             // for Refuse: the line for standard error
};

// Reads the arguments argv[0..argc). Before "--", --help or -h wins over every other
// argument, valid or not; then --version or -V.
StartOptions ReadStartOptions(int argc, const char* const* argv);

// What --help and --version print.
std::string KventoHelp();
std::string KventoVersion();

// The synopsis of --help's first line, which the window's error for several files
// repeats.
extern const char* const kKventoSynopsis;

// Answers --help, --version or a refusal on standard output or standard error, as
// GNU programs do; returns the exit code (0, or 2 for a refusal).
int AnswerWithoutAWindow(const StartOptions& options);

}  // namespace kvento
