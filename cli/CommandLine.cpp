// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "DecimalSeparator.h"
#include "ProgramNotice.h"

namespace kvento::cli {
namespace {

// Turns the argument list into an Options value in two passes: a look for help and version, which
// returns early with nothing else read, then a left-to-right walk that checks each value as it is
// met. The readers of single values throw UsageError on bad input, so parsing stops at the first
// fault and no half-filled Options is returned. The usage text is fixed prose, not built from the
// limits the readers enforce.
constexpr long kMostRepeats = 1000000;
// Both limits are also spelled out in the messages of ReadRepeat and ReadThreads and in kUsage, so
// a changed value has to be changed there too.
constexpr long kMostThreads = 1024;

// Decimal digits only, from 1 to most; leading zeros do not count against the value's
// length. 0 for anything else.
long ReadCount(const std::string& value, long most) {
    const bool digitsOnly = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    const std::size_t firstNonZero = value.find_first_not_of('0');
    // "007" becomes "7", while "000" becomes "0", a count of 0 that the callers refuse.
    const std::string significant = firstNonZero == std::string::npos ? "0" : value.substr(firstNonZero);
    // Seven digits are just enough for 1000000, and 9999999 still fits a long, so std::stol cannot
    // go out of range. The digit test keeps empty and signed texts away from it. A limit of eight
    // digits would need this 7 raised.
    const long count = digitsOnly && significant.size() <= 7 ? std::stol(significant) : 0;
    return count <= most ? count : 0;
}

long ReadRepeat(const std::string& value) {
    const long repeat = ReadCount(value, kMostRepeats);
    if (repeat < 1) throw UsageError{"--repeat takes a decimal integer from 1 to 1000000, not '" + value + "'"};
    return repeat;
}

unsigned ReadThreads(const std::string& value) {
    const long threads = ReadCount(value, kMostThreads);
    // An explicit 0 is refused, although 0 in Options stands for the default; that default is
    // reached only by leaving the option out.
    if (threads < 1) throw UsageError{"--threads takes a decimal integer from 1 to 1024, not '" + value + "'"};
    return static_cast<unsigned>(threads);
}

char ReadSeparator(const std::string& value) {
    // The size test comes first, so an empty text is refused before value[0] is looked at. It
    // counts bytes, so a character of several UTF-8 bytes is refused too.
    if (value.size() != 1 || !IsAllowedSeparator(value[0]))
        throw UsageError{"--separator takes one printable character other than a digit, '+', '-', 'E' or 'e', not '" +
                         value + "'"};
    return value[0];
}

}  // namespace

// In the example "\\t" prints a backslash and a t for the shell's printf, while the "\t" in the
// result lines prints real tabs.
const char* const kUsage =
    "Usage: kvento-solve [--separator C] [--repeat K] [--steps [--explain]]\n"
    "                    [--threads N] [FILE]\n"
    "\n"
    "Solves a system of n linear equations in n unknowns by Gaussian elimination,\n"
    "exactly as the Kvento window does. The input, from FILE or else standard input\n"
    "(also when FILE is \"-\"), holds one equation a line: n + 1 cell texts, the\n"
    "coefficients and then the right-hand side, n being the number of lines.\n"
    "\n"
    "The input is read in any of three forms, as the window opens them:\n"
    "  tab-separated   as a spreadsheet copies a block of cells\n"
    "  \";\"-separated   comma-separated values with \";\" between the fields\n"
    "  \",\"-separated   comma-separated values with \",\" between the fields\n"
    "A tab, \";\" or \",\" outside quoted fields in the first line allows its form;\n"
    "of several, the first in this order that gives n lines of n + 1 fields wins.\n"
    "In every form, fields are quoted as spreadsheets quote them.\n"
    "\n"
    "After each solve the triangular matrix is printed as tab-separated lines, then\n"
    "one line with the values of the unknowns or \"Система не имеет решений\".\n"
    "\n"
    "Options:\n"
    "  --separator C  the decimal separator (default: the locale's)\n"
    "  --repeat K     solve K times, as pressing the solve button K times would\n"
    "                 (1 to 1000000, default 1)\n"
    "  --steps        before each solve's lines, a line \"step K\" and the working\n"
    "                 grid after the copy of the system (K = 0) and after each\n"
    "                 pivot step K = 1 to n - 1; a step that fails is not printed\n"
    "  --explain      with --steps, after each pivot step's rows, what it did to\n"
    "                 each row in words, one line each beginning with \"# \" and\n"
    "                 holding no tab; a step that fails gets its lines too\n"
    "  --threads N    compute each solve on N threads (1 to 1024; default: one on\n"
    "                 each processor the process may use, as its affinity mask\n"
    "                 and its control group's CPU quota allow); the texts are\n"
    "                 the same on any number\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the program's version and exit\n"
    "  --             end the options: the next argument is the FILE\n"
    "\n"
    "Exit codes:\n"
    "  0  every solve ran, with or without solutions\n"
    "  1  a solve failed, or memory ran out\n"
    "  2  bad options or input, an input too large for the memory, or a read error\n"
    "  3  standard output could not be written\n"
    "\n"
    "Example:\n"
    "  $ printf '2\\t1\\t5\\n1\\t3\\t10\\n' | kvento-solve --separator ,\n"
    "  2\t1\t5\n"
    "  0\t-5\t-15\n"
    "  1\t3\n";

std::string HelpText() { return std::string(kUsage) + '\n' + kReportingBugs; }

Options ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    // Before "--", --help wins over every other argument, valid or not; then --version.
    const auto given = [&arguments](const std::string& option, const std::string& shortForm) {
        // Values are not told apart from options here, so "--repeat --help" gives help instead of
        // a bad count.
        for (const std::string& argument : arguments) {
            if (argument == "--") return false;
            if (argument == option || argument == shortForm) return true;
        }
        return false;
    };
    if (given("--help", "-h")) {
        options.help = true;
        return options;
    }
    if (given("--version", "-V")) {
        options.version = true;
        return options;
    }
    bool filesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto valueOf = [&](const std::string& option) {
            // "--repeat=3" gives "3", and "--repeat=" gives an empty text, which the reader then
            // refuses.
            if (argument.size() > option.size() && argument[option.size()] == '=')
                return argument.substr(option.size() + 1);
            if (i + 1 >= arguments.size()) throw UsageError{option + " needs a value"};
            // Moving i takes the value out of the walk, so it is not read again as an option or
            // FILE. Call valueOf once per option, and only after is() has matched.
            return arguments[++i];
        };
        const auto is = [&](const std::string& option) {
            return argument == option || argument.starts_with(option + "=");
        };

        // Only the first "--" ends the options; a second one falls through to the last branches
        // and is taken as the FILE.
        if (!filesOnly && argument == "--") {
            filesOnly = true;
        } else if (!filesOnly && is("--separator")) {
            options.separator = ReadSeparator(valueOf("--separator"));
        } else if (!filesOnly && is("--repeat")) {
            options.repeat = ReadRepeat(valueOf("--repeat"));
        } else if (!filesOnly && argument == "--steps") {
            options.steps = true;
        } else if (!filesOnly && argument == "--explain") {
            // Whether --steps is there is checked after the loop, so the two may come in either
            // order.
            options.explain = true;
        } else if (!filesOnly && is("--threads")) {
            // The size test lets a lone "-" through as a FILE. "--steps=1" ends up here as
            // unknown, since --steps is compared whole.
            options.threads = ReadThreads(valueOf("--threads"));
        } else if (!filesOnly && argument.size() > 1 && argument[0] == '-') {
            throw UsageError{"unknown option '" + argument + "' (see --help)"};
        } else if (options.file) {
            throw UsageError{"only one FILE may be given, not also '" + argument + "'"};
        } else {
            options.file = argument;
        }
    }
    // Its lines follow the rows of each step, which only --steps prints.
    if (options.explain && !options.steps) throw UsageError{"--explain needs --steps"};
    return options;
}

}  // namespace kvento::cli
