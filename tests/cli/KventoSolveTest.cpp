// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "StepLineCases.h"

namespace {

struct RunResult {
    int exitCode;  // -1 when a signal ended it
    std::string out;
    std::string err;
    int signal = 0;  // the signal that ended it, 0 for none
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What kvento-solve reads from and writes to, beside the files of the usual run.
enum class In { File, Closed, Directory, DevZero, EndlessPipe };
enum class Out { File, DevFull, Closed, PipeWithoutReader };

struct Launch {
    std::vector<std::string> arguments;
    std::string input;  // the file, or what an endless pipe starts with
    In in = In::File;
    Out out = Out::File;
    std::uint64_t addressSpaceKilobytes = 0;  // RLIMIT_AS as ulimit -v gives it; 0 for none
    std::uint64_t stackKilobytes = 0;  // RLIMIT_STACK as ulimit -s gives it, each thread's stack; 0 to keep it
    std::string locale = "C.UTF-8";
};

// Runs kvento-solve with the arguments and the text on its standard input.
class KventoSolve : public testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("kvento-solve-test-" + std::to_string(::getpid()) + "-" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path WriteInput(const std::string& name, const std::string& text) {
        const auto path = directory_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    RunResult Run(const std::vector<std::string>& arguments, const std::string& input,
                  const std::string& locale = "C.UTF-8") {
        Launch launch;
        launch.arguments = arguments;
        launch.input = input;
        launch.locale = locale;
        return Run(launch);
    }

    RunResult Run(const Launch& launch) {
        const std::string in = WriteInput("stdin", launch.in == In::EndlessPipe ? "" : launch.input);
        const std::string out = directory_ / "stdout";
        const std::string err = directory_ / "stderr";
        int inPipe[2] = {-1, -1};
        int outPipe[2] = {-1, -1};
        if (launch.in == In::EndlessPipe && ::pipe(inPipe) != 0) ADD_FAILURE() << "no pipe";
        if (launch.out == Out::PipeWithoutReader && ::pipe(outPipe) != 0) ADD_FAILURE() << "no pipe";
        if (launch.out == Out::PipeWithoutReader) ::close(outPipe[0]);

        std::vector<std::string> words = {KVENTO_SOLVE_PATH};
        words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // The test's own environment (a sanitizer's options among it), with the locale given.
        std::vector<std::string> settings = {"LC_ALL=" + launch.locale};
        for (char** setting = environ; *setting != nullptr; ++setting)
            if (!std::string_view(*setting).starts_with("LC_ALL=")) settings.emplace_back(*setting);
        std::vector<char*> environment;
        for (std::string& setting : settings) environment.push_back(setting.data());
        environment.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0) {
            // Only async-signal-safe calls from here to exec.
            const auto onto = [](const char* path, int flags, int descriptor) {
                const int opened = ::open(path, flags, 0600);
                if (opened < 0 || ::dup2(opened, descriptor) < 0) ::_exit(126);
                if (opened != descriptor) ::close(opened);
            };
            switch (launch.in) {
                case In::File: onto(in.c_str(), O_RDONLY, 0); break;
                case In::Closed: ::close(0); break;
                case In::Directory: onto(directory_.c_str(), O_RDONLY, 0); break;
                case In::DevZero: onto("/dev/zero", O_RDONLY, 0); break;
                case In::EndlessPipe: ::dup2(inPipe[0], 0), ::close(inPipe[0]), ::close(inPipe[1]); break;
            }
            switch (launch.out) {
                case Out::File: onto(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 1); break;
                case Out::DevFull: onto("/dev/full", O_WRONLY, 1); break;
                case Out::Closed: ::close(1); break;
                case Out::PipeWithoutReader: ::dup2(outPipe[1], 1), ::close(outPipe[1]); break;
            }
            onto(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 2);
            if (launch.stackKilobytes != 0) {
                const rlimit limit{launch.stackKilobytes * 1024, launch.stackKilobytes * 1024};
                if (::setrlimit(RLIMIT_STACK, &limit) != 0) ::_exit(126);
            }
            if (launch.addressSpaceKilobytes != 0) {
                const rlimit limit{launch.addressSpaceKilobytes * 1024, launch.addressSpaceKilobytes * 1024};
                if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
            }
            ::signal(SIGPIPE, SIG_DFL);
            ::execve(KVENTO_SOLVE_PATH, argv.data(), environment.data());
            ::_exit(127);
        }
        if (launch.out == Out::PipeWithoutReader) ::close(outPipe[1]);
        if (launch.in == In::EndlessPipe) FeedUntilClosed(inPipe, launch.input);

        int status = 0;
        ::waitpid(child, &status, 0);
        RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err),
                         WIFSIGNALED(status) ? WTERMSIG(status) : 0};
        return result;
    }

    std::filesystem::path directory_;

private:
    // Writes the start, then lines of text for as long as the reader takes them: an input
    // without end.
    static void FeedUntilClosed(int (&pipe)[2], const std::string& start) {
        ::close(pipe[0]);
        const auto previous = ::signal(SIGPIPE, SIG_IGN);
        std::string text = start;
        const std::string more(1 << 16, '1');
        for (;;) {
            if (::write(pipe[1], text.data(), text.size()) < 0) break;
            text = more + "\n";
        }
        ::close(pipe[1]);
        ::signal(SIGPIPE, previous);
    }
};

TEST_F(KventoSolve, SolvesTheExample) {
    const RunResult result = Run({"--separator", ","}, "2\t1\t5\n1\t3\t10\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "2\t1\t5\n0\t-5\t-15\n1\t3\n");
    EXPECT_EQ(result.err, "");
}

// The generator goes on from solve to solve, as pressing the button again would.
TEST_F(KventoSolve, RepeatedSolvesAreSeparatedByAnEmptyLine) {
    const RunResult result = Run({"--repeat", "2"}, "1\t1\t2\n2\t2\t4\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "1\t1\t2\n0\t0\t0\n3\t-1\n\n1\t1\t2\n0\t0\t0\n8\t-6\n");
}

TEST_F(KventoSolve, NoSolutionIsNoError) {
    const RunResult result = Run({}, "1\t1\t2\n2\t2\t5\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "1\t1\t2\n0\t0\t-1\nСистема не имеет решений\n");
}

TEST_F(KventoSolve, SeparatorFollowsTheLocaleUnlessGiven) {
    EXPECT_EQ(Run({}, "2\t1\n", "ru_RU.UTF-8").out, "2\t1\n0,5\n");
    EXPECT_EQ(Run({}, "2\t1\n", "C").out, "2\t1\n0.5\n");
    EXPECT_EQ(Run({"--separator=;"}, "2\t1\n", "ru_RU.UTF-8").out, "2\t1\n0;5\n");
    // A text with the other separator is no number.
    EXPECT_EQ(Run({}, "2,5\t1\n", "C").err, "'2,5' is not a valid floating point value.\n");
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* input;
    const char* out;
    const char* err;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveFails : public KventoSolve, public testing::WithParamInterface<ErrorCase> {};

// The grids are printed as the error left them, the message goes out as the error
// box shows it, and no further solve runs.
TEST_P(KventoSolveFails, PrintsTheGridsAndTheMessage) {
    const RunResult result = Run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveFails, testing::Values(
    ErrorCase{"an empty cell before any result", {}, "2\t\t5\n1\t3\t10\n", "2\t\t5\n0\t3\t10\n\t\n",
              "'' is not a valid floating point value.\n"},
    ErrorCase{"zero by zero after one unknown", {"--repeat", "3"}, "00\t1\t2\n3\t4\t5\n", "00\t1\t2\n0\t3\t6\n\t2\n",
              "Invalid floating point operation.\n"},
    // The free X2 is -1 in the first solve and -6 in the second, where 1E308 times it
    // leaves double; the third solve never runs.
    ErrorCase{"an error in a later solve keeps the earlier output", {"--repeat", "3"}, "1\t1E308\t1\n0\t0\t0\n",
              "1\t1E308\t1\n0\t0\t0\n1E308\t-1\n\n1\t1E308\t1\n0\t0\t0\n1E308\t-6\n",
              "Floating point overflow.\n"}
));

// A spreadsheet's CSV export solves as it stands, in either delimited form.
struct FormCase {
    const char* name;
    const char* input;
    int exitCode;
    const char* out;
    const char* err;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveForms : public KventoSolve, public testing::WithParamInterface<FormCase> {};

TEST_P(KventoSolveForms, ReadEveryForm) {
    const RunResult result = Run({"--separator", ","}, GetParam().input);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveForms, testing::Values(
    FormCase{"semicolons, CR LF", "2;1;5\r\n1;3;10\r\n", 0, "2\t1\t5\n0\t-5\t-15\n1\t3\n", ""},
    FormCase{"commas, decimal commas quoted", "\"2,5\",0,5\n0,\"0,5\",1\n", 0, "2,5\t0\t5\n0\t0,5\t1\n2\t2\n", ""},
    FormCase{"a quoted cell that is no number", "\"x\"\"\";1\n", 1, "x\"\t1\n\n",
             "'x\"' is not a valid floating point value.\n"},
    FormCase{"an unclosed quote", "1;2;3\n\"4;5;6\n", 2, "",
             "kvento-solve: line 2: unclosed quote (read as ';'-separated: line 1 has ';' outside quotes)\n"},
    FormCase{"text after a closing quote", "\"1\"x;2\n", 2, "",
             "kvento-solve: line 1: text after a closing quote (read as ';'-separated: line 1 has ';' outside quotes)\n"},
    FormCase{"a field count outside quotes", "\"1;2\";3\n4;5\n", 2, "",
             "kvento-solve: line 1 has 2 fields; 2 lines need 3 fields each: spreadsheets drop empty last cells "
             "(read as ';'-separated: line 1 has ';' outside quotes)\n"},
    // A spreadsheet's tab-separated export quotes every text cell.
    FormCase{"a spreadsheet's tab export", "\"2,5\"\t0\t\"5\"\n0\t\"0,5\"\t1\n", 0, "2,5\t0\t5\n0\t0,5\t1\n2\t2\n", ""},
    // Line 1 allows ',' and ';': the form that gives 2 lines of 3 fields wins.
    FormCase{"commas with an unquoted semicolon", "1,2,a;b\n4,5,6\n", 1, "1\t2\ta;b\n0\t3\t6\n\t\n",
             "'a;b' is not a valid floating point value.\n"},
    FormCase{"a quoted line break", "1;\"2\n\";3\n4;5;6\n", 2, "",
             "kvento-solve: line 1: the quoted field of cell 2, 1 holds a line break, which a cell cannot keep "
             "(read as ';'-separated: line 1 has ';' outside quotes)\n"},
    // "10;" saved back by a spreadsheet that drops an empty last column.
    FormCase{"a dropped empty last column", "10\n", 2, "",
             "kvento-solve: line 1 has 1 field; 1 line needs 2 fields: spreadsheets drop empty last cells "
             "(read as ','-separated: line 1 has no tab, ';' or ',' outside quotes)\n"}
));

TEST_F(KventoSolve, LineEndsAndTrailingEmptyLines) {
    const std::string expected = "2\t1\t5\n0\t-5\t-15\n1\t3\n";
    EXPECT_EQ(Run({}, "2\t1\t5\r\n1\t3\t10\r\n").out, expected);
    EXPECT_EQ(Run({}, "2\t1\t5\n1\t3\t10").out, expected);
    EXPECT_EQ(Run({}, "2\t1\t5\n1\t3\t10\n\n\n").out, expected);
}

TEST_F(KventoSolve, ReadsAFile) {
    const auto file = WriteInput("system.tsv", "2\t1\t5\n1\t3\t10\n");
    const RunResult result = Run({file.string()}, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "2\t1\t5\n0\t-5\t-15\n1\t3\n");
}

// Bytes that are no text at all are cell texts like any other: the conversion error
// quotes them whole, in the visible form the error box shows them in. The grids on
// standard output keep the texts as they are.
TEST_F(KventoSolve, BinaryInputGivesTheConversionErrorInItsVisibleForm) {
    const std::string cell("\x01\xFF\x00z", 4);
    const RunResult result = Run({}, cell + "\t1\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, cell + "\t1\n\n");
    EXPECT_EQ(result.err, "'\u2401\uFFFD\u2400z' is not a valid floating point value.\n");
}

// Escape sequences in a cell cannot rewrite the terminal that shows the message.
TEST_F(KventoSolve, EscapeSequencesInACellAreShownVisibly) {
    const RunResult result = Run({}, "1\t2\x1b[2K\x1b[1Afake\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "'2\u241B[2K\u241B[1Afake' is not a valid floating point value.\n");
}

// Above 4096 characters only the first and the last 2048 are shown.
TEST_F(KventoSolve, AVeryLongCellGivesABoundedMessage) {
    const std::string digits(1 << 20, '1');
    const RunResult result = Run({}, "1\t" + digits + "x\n");
    EXPECT_EQ(result.exitCode, 1);
    // The message: the quote, the cell and "x", the quote and 36 more, and the period;
    // its last 2048 characters, 39 after the digits.
    const std::size_t characters = 1 + digits.size() + 1 + 37 + 1;
    const std::string expected = "'" + std::string(2047, '1') + " … [" + std::to_string(characters - 4096) +
                                 " characters left out] … " + std::string(2009, '1') +
                                 "x' is not a valid floating point value.\n";
    EXPECT_EQ(result.err.size(), expected.size());
    EXPECT_TRUE(result.err == expected) << result.err.substr(0, 100);
}

// A byte-order mark, as spreadsheets write one, is not part of the first cell.
TEST_F(KventoSolve, AByteOrderMarkAtTheStartIsDropped) {
    EXPECT_EQ(Run({}, "\xEF\xBB\xBF" "2\t1\n").out, "2\t1\n0.5\n");
    EXPECT_EQ(Run({}, "\xEF\xBB\xBF" "x\t1\n").err, "'x' is not a valid floating point value.\n");
    // Elsewhere it is a character of the cell, which the message shows as the format
    // character it is.
    EXPECT_EQ(Run({}, "1\t\xEF\xBB\xBF" "2\n").err, "'\uFFFD" "2' is not a valid floating point value.\n");
}

// A right-to-left override or a zero width space in a cell would reorder or hide what
// the terminal shows of the message.
TEST_F(KventoSolve, FormatCharactersInAMessageAreShown) {
    EXPECT_EQ(Run({}, "1\tx\u202Etxt.exe\n").err, "'x\uFFFDtxt.exe' is not a valid floating point value.\n");
    EXPECT_EQ(Run({}, "1\t2\u200B\n").err, "'2\uFFFD' is not a valid floating point value.\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    const char* messageStart;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveRefuses : public KventoSolve, public testing::WithParamInterface<UsageCase> {};

TEST_P(KventoSolveRefuses, WithOneLineAndExitCodeTwo) {
    const RunResult result = Run(GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(std::string("kvento-solve: ") + GetParam().messageStart, 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveRefuses, testing::Values(
    UsageCase{"too few fields", {}, "2\t1\t5\n1\t3\n", "line 2 has 2 fields"},
    UsageCase{"too many fields", {}, "2\t1\t5\t7\n1\t3\t10\n", "line 1 has 4 fields"},
    UsageCase{"an empty line before the last", {}, "2\t1\t5\n\n1\t3\t10\n", "line 1 has 3 fields; 3 lines need 4"},
    UsageCase{"no lines", {}, "", "the input holds no equations"},
    UsageCase{"only line breaks", {}, "\n\r\n\n", "the input holds no equations"},
    UsageCase{"a file that cannot be read", {"/nonexistent/system.tsv"}, "", "cannot read /nonexistent/system.tsv"},
    UsageCase{"an unknown option", {"--fast"}, "1\t1\n", "unknown option '--fast'"},
    UsageCase{"repeat zero", {"--repeat", "0"}, "1\t1\n", "--repeat takes"},
    UsageCase{"repeat too large", {"--repeat", "1000001"}, "1\t1\n", "--repeat takes"},
    UsageCase{"repeat not decimal", {"--repeat", "0x10"}, "1\t1\n", "--repeat takes"},
    UsageCase{"repeat without a value", {"--repeat"}, "1\t1\n", "--repeat needs a value"},
    UsageCase{"a separator of two characters", {"--separator", ",,"}, "1\t1\n", "--separator takes"},
    UsageCase{"a digit as separator", {"--separator", "5"}, "1\t1\n", "--separator takes"},
    UsageCase{"two files", {"a", "b"}, "1\t1\n", "only one FILE"},
    UsageCase{"repeat zero with leading zeros", {"--repeat", "00000000"}, "1\t1\n", "--repeat takes"},
    UsageCase{"repeat too large with a leading zero", {"--repeat", "01000001"}, "1\t1\n", "--repeat takes"},
    UsageCase{"repeat with a sign", {"--repeat", "+1"}, "1\t1\n", "--repeat takes"},
    UsageCase{"threads zero", {"--threads", "0"}, "1\t1\n", "--threads takes a decimal integer from 1 to 1024, not '0'"},
    UsageCase{"threads too many", {"--threads=1025"}, "1\t1\n", "--threads takes a decimal integer from 1 to 1024"},
    UsageCase{"threads far too many", {"--threads", "99999999999"}, "1\t1\n", "--threads takes"},
    UsageCase{"threads not decimal", {"--threads", "two"}, "1\t1\n", "--threads takes"},
    UsageCase{"threads with a sign", {"--threads", "-1"}, "1\t1\n", "--threads takes"},
    UsageCase{"threads without a value", {"--threads"}, "1\t1\n", "--threads needs a value"},
    // After "--" it is a file's name.
    UsageCase{"help after the end of the options", {"--", "--help"}, "1\t1\n", "cannot read --help: No such file"},
    UsageCase{"the short help after the end of the options", {"--", "-h"}, "1\t1\n", "cannot read -h: No such file"},
    // Short options are not bundled, and none but -h and -V exists.
    UsageCase{"short options run together", {"-hV"}, "1\t1\n", "unknown option '-hV'"},
    UsageCase{"a short form that no option has", {"-s", ","}, "1\t1\n", "unknown option '-s'"}
));

// Leading zeros do not count against the value.
TEST_F(KventoSolve, RepeatTakesLeadingZeros) {
    EXPECT_EQ(Run({"--repeat", "00000001"}, "2\t1\n").out, "2\t1\n0.5\n");
    EXPECT_EQ(Run({"--repeat=0002"}, "2\t1\n").out, "2\t1\n0.5\n\n2\t1\n0.5\n");
}

// --help before "--" wins over every other argument, valid or not, and over the input.
TEST_F(KventoSolve, HelpAnywhereWins) {
    const std::string usage = Run({"--help"}, "").out;
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--bogus", "--help"},
                                               {"-h"},
                                               {"--bogus", "-h"},
                                               {"--version", "-h"},
                                               {"-V", "--help"},
                                               {"--repeat", "0", "--help"},
                                               {"--separator", "--help"},
                                               {"a", "b", "--help", "--"},
                                               {"/nonexistent/system.tsv", "--help"}}) {
        const RunResult result = Run(arguments, "not a system");
        EXPECT_EQ(result.exitCode, 0) << arguments.front();
        EXPECT_EQ(result.out, usage) << arguments.front();
        EXPECT_EQ(result.err, "") << arguments.front();
    }
}

struct ReadErrorCase {
    const char* name;
    In in;
    bool directoryAsFile;
    const char* err;  // after the directory's name when it is the file
};

void PrintTo(const ReadErrorCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveCannotRead : public KventoSolve, public testing::WithParamInterface<ReadErrorCase> {};

// A read that fails is no empty input: the system's reason is given.
TEST_P(KventoSolveCannotRead, GivesTheSystemsReason) {
    Launch launch;
    launch.in = GetParam().in;
    if (GetParam().directoryAsFile) launch.arguments = {directory_.string()};
    const RunResult result = Run(launch);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    const std::string name = GetParam().directoryAsFile ? directory_.string() : "standard input";
    EXPECT_EQ(result.err, "kvento-solve: cannot read " + name + ": " + GetParam().err + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveCannotRead, testing::Values(
    ReadErrorCase{"FILE is a directory", In::File, true, "Is a directory"},
    ReadErrorCase{"standard input is a directory", In::Directory, false, "Is a directory"},
    ReadErrorCase{"standard input is closed", In::Closed, false, "Bad file descriptor"}
));

struct WriteErrorCase {
    const char* name;
    Out out;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string err;
};

void PrintTo(const WriteErrorCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveCannotWrite : public KventoSolve, public testing::WithParamInterface<WriteErrorCase> {};

TEST_P(KventoSolveCannotWrite, SaysSoWithExitCodeThree) {
    Launch launch;
    launch.out = GetParam().out;
    launch.arguments = GetParam().arguments;
    launch.input = GetParam().input;
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(result.err, GetParam().err);
}

const std::string kNoSpace = "kvento-solve: cannot write the output: No space left on device\n";
const std::string kClosed = "kvento-solve: cannot write the output: Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveCannotWrite, testing::Values(
    WriteErrorCase{"a full device", Out::DevFull, {}, "2\t1\t5\n1\t3\t10\n", 3, kNoSpace},
    WriteErrorCase{"standard output closed", Out::Closed, {}, "2\t1\t5\n1\t3\t10\n", 3, kClosed},
    // The file then takes descriptor 1, but only for reading.
    WriteErrorCase{"standard output closed and a FILE", Out::Closed, {"/dev/stdin"}, "2\t1\n", 3, kClosed},
    WriteErrorCase{"the help on a full device", Out::DevFull, {"--help"}, "", 3, kNoSpace},
    // The solve's message still goes out; 3 wins over 1.
    WriteErrorCase{"a failed solve on a full device", Out::DevFull, {}, "x\t1\n", 3,
                   "'x' is not a valid floating point value.\n" + kNoSpace},
    // More output than the buffer holds: the first write of it fails.
    WriteErrorCase{"many solves on a full device", Out::DevFull, {"--repeat", "1000000"}, "2\t1\n", 3, kNoSpace},
    // With nothing to write, there is nothing to fail.
    WriteErrorCase{"a refusal with standard output closed", Out::Closed, {}, "1\t2\t3\n", 2,
                   "kvento-solve: line 1 has 3 fields; 1 line needs 2 fields (read as tab-separated: line 1 has a tab outside quotes)\n"}
));

// A reader that goes away ends kvento-solve by SIGPIPE, as it ends seq or cat.
TEST_F(KventoSolve, AReaderThatGoesAwayEndsItBySigpipe) {
    Launch launch;
    launch.out = Out::PipeWithoutReader;
    launch.input = "2\t1\n";
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, SIGPIPE);
    EXPECT_EQ(result.err, "");
}

// Line 1 asks for more cells than any memory holds: the reading stops there, though the
// input goes on without end.
TEST_F(KventoSolve, ALine1AskingForTooLargeASystemStopsTheReading) {
    Launch launch;
    launch.in = In::EndlessPipe;
    launch.input = std::string(1000000, '\t') + "\n";
    const RunResult result = Run(launch);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "kvento-solve: line 1 has 1000001 fields: a system of 1000000 equations needs about 244140870 MB for its "
              "cells, more than the memory available\n");
}

// The memory limits of the following tests are those of ulimit -v, in kilobytes.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ADDRESS_SANITIZER() \
    GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit set here"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() (void)0
#endif

struct BoundCase {
    const char* name;
    In in;
    std::vector<std::string> arguments;
    std::uint64_t addressSpaceKilobytes;
    std::string errStart;
    std::string errEnd;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveUnderALimit : public KventoSolve, public testing::WithParamInterface<BoundCase> {};

// An endless input stops at the input bound: five times the bytes read (the worst case
// of reading) exceed what the limit leaves.
TEST_P(KventoSolveUnderALimit, StopsAtTheInputBound) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    Launch launch;
    launch.in = GetParam().in;
    launch.arguments = GetParam().arguments;
    launch.addressSpaceKilobytes = GetParam().addressSpaceKilobytes;
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(GetParam().errStart)) << result.err;
    EXPECT_TRUE(result.err.ends_with(GetParam().errEnd)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveUnderALimit, testing::Values(
    BoundCase{"/dev/zero as FILE", In::File, {"/dev/zero"}, 400000,
              "kvento-solve: /dev/zero is too large for the memory available: reading stopped after ", " bytes\n"},
    BoundCase{"/dev/zero as standard input", In::DevZero, {}, 400000,
              "kvento-solve: standard input is too large for the memory available: reading stopped after ",
              " bytes\n"}
));

// One long cell that is no number, the worst case of reading: the grids' copies and
// the message that quotes it. Under the limit it is read, solved and quoted, or refused
// by the input bound, and memory never runs out on the way. The longest is checked at
// the end of its reading: the bytes since the buffer last filled would not fit.
TEST_F(KventoSolve, ALongCellIsReadWithinTheLimitOrRefused) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    for (const std::size_t megabytes : {40, 100, 115}) {
        Launch launch;
        launch.arguments = {
            WriteInput("long.tsv", "1\t" + std::string(megabytes * 1000000, '7') + "x\n").string()};
        launch.addressSpaceKilobytes = 500000;
        const RunResult result = Run(launch);
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        EXPECT_EQ(result.signal, 0);
        const bool refused = result.exitCode == 2 &&
                             result.err.find("is too large for the memory available: reading stopped after") !=
                                 std::string::npos;
        const bool quoted = result.exitCode == 1 && result.err.ends_with("7x' is not a valid floating point value.\n");
        EXPECT_TRUE(refused || quoted) << "exit code " << result.exitCode << ": " << result.err.substr(0, 200);
        if (megabytes == 40) {
            EXPECT_TRUE(quoted) << "the bound refuses a cell whose reading fits";
        }
    }
}

// A line of 100 MB of tabs gives its field-count error without building the fields:
// under a limit of 2 GB, 20 times the input.
TEST_F(KventoSolve, ALineOfAHundredMegabytesOfTabsUnderALimit) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    for (const char* end : {"", "\n", "\r\n\n"}) {
        Launch launch;
        launch.arguments = {WriteInput("tabs.tsv", std::string(100000000, '\t') + end).string()};
        launch.addressSpaceKilobytes = 2000000;
        const RunResult result = Run(launch);
        EXPECT_EQ(result.signal, 0);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "kvento-solve: line 1 has 100000001 fields; 1 line needs 2 fields (read as tab-separated: line 1 has a tab outside quotes)\n");
    }
}

// Three million short lines, 12 MB, under a limit of 300 MB: the field-count error.
TEST_F(KventoSolve, ThreeMillionLinesUnderALimit) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    std::string lines;
    for (int i = 0; i < 3000000; ++i) lines += "1\t2\n";
    Launch launch;
    launch.input = lines;
    launch.addressSpaceKilobytes = 300000;
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "kvento-solve: line 1 has 2 fields; 3000000 lines need 3000001 fields each: spreadsheets "
                          "drop empty last cells (read as tab-separated: line 1 has a tab outside quotes)\n");
}

// A system whose cells would not fit under the limit stops once line 2 begins: 2000
// equations need 2000 * 2001 cells, about 978 MB.
TEST_F(KventoSolve, ASystemLargerThanTheLimitIsRefused) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    std::string row;
    for (int c = 0; c < 2001; ++c) row += c == 0 ? "1" : "\t1";
    std::string rows;
    for (int r = 0; r < 2000; ++r) rows += row + "\n";
    Launch launch;
    launch.input = rows;
    launch.addressSpaceKilobytes = 300000;
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "kvento-solve: line 1 has 2001 fields: a system of 2000 equations needs about 978 MB for its cells, "
              "more than the memory available\n");
}


// A system of n equations whose first pivot step has (n - 1)(n + 1) cells, so that n of
// 45 and more starts the solve's threads. L with units on its diagonal and small entries
// below it keeps every value in range; every row below the pivot is combined in every
// step, and the right-hand sides make texts of 15 digits.
std::string SystemThatStartsThreads(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) text += (j == i ? "1" : j < i ? std::to_string((i + j) % 3 - 1) : "0") + "\t";
        text += std::to_string(i) + "." + std::to_string(i % 7) + "1\n";
    }
    return text;
}

struct ThreadsCase {
    const char* name;
    std::vector<std::string> arguments;
    std::uint64_t addressSpaceKilobytes;
    std::uint64_t stackKilobytes;
};

void PrintTo(const ThreadsCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveThreads : public KventoSolve, public testing::WithParamInterface<ThreadsCase> {};

// However many threads it is given or can start, a solve gives the texts it gives on
// one: a thread that cannot be started is no error, and the solve waits for none that
// did not start.
TEST_P(KventoSolveThreads, GiveTheTextsOfOneThread) {
    if (GetParam().addressSpaceKilobytes != 0) SKIP_UNDER_ADDRESS_SANITIZER();
    Launch one;
    one.input = SystemThatStartsThreads(60);
    one.arguments = {"--separator", ".", "--repeat", "2", "--threads", "1"};
    const RunResult expected = Run(one);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    ASSERT_EQ(std::count(expected.out.begin(), expected.out.end(), '\n'), 2 * 61 + 1);

    Launch launch = one;
    launch.arguments = {"--separator", ".", "--repeat", "2"};
    launch.arguments.insert(launch.arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    launch.addressSpaceKilobytes = GetParam().addressSpaceKilobytes;
    launch.stackKilobytes = GetParam().stackKilobytes;
    const RunResult result = Run(launch);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected.out);
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveThreads, testing::Values(
    ThreadsCase{"the default count", {}, 0, 0},
    ThreadsCase{"two", {"--threads", "2"}, 0, 0},
    ThreadsCase{"more than the processors", {"--threads=64"}, 0, 0},
    // Each thread's stack takes 8 MB of the address space: a few start, the rest cannot.
    ThreadsCase{"many under ulimit -v 100000", {"--threads", "1024"}, 100000, 8192},
    ThreadsCase{"the default count under ulimit -v 100000", {}, 100000, 8192},
    // A stack larger than the whole address space: no thread starts.
    ThreadsCase{"none can start: ulimit -s 300000, ulimit -v 250000", {"--threads", "16"}, 250000, 300000}
));

// The usage text as GNU programs give it: what the input may be, and where to report
// bugs at its end.
TEST_F(KventoSolve, HelpShowsUsageTheInputFormsAndWhereToReportBugs) {
    const RunResult result = Run({"--help"}, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: kvento-solve [--separator C] [--repeat K] [--steps [--explain]]\n"
                               "                    [--threads N] [FILE]\n",
                               0),
              0u);
    for (const char* form : {"\n  tab-separated ", "\n  \";\"-separated ", "\n  \",\"-separated "})
        EXPECT_NE(result.out.find(form), std::string::npos) << form;
    EXPECT_EQ(result.out.find("n + 1 tab-separated"), std::string::npos);
    for (const char* option : {"\n  -h, --help ", "\n  -V, --version ", "\n  --  "})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    EXPECT_NE(result.out.find("Example:"), std::string::npos);
    // The last two lines: the bug tracker and the home page, each in angle brackets.
    const std::size_t homeLine = result.out.rfind('\n', result.out.size() - 2) + 1;
    const std::size_t bugsLine = result.out.rfind('\n', homeLine - 2) + 1;
    const std::string bugs = result.out.substr(bugsLine, homeLine - bugsLine);
    const std::string home = result.out.substr(homeLine);
    EXPECT_EQ(bugs.rfind("Report bugs to: <https://", 0), 0u) << bugs;
    EXPECT_EQ(home.rfind("Kvento home page: <https://", 0), 0u) << home;
    EXPECT_TRUE(bugs.ends_with(">\n") && home.ends_with(">\n")) << bugs << home;
}

// --steps: the working grid after the copy and after each pivot step, before the
// solve's usual lines.
struct StepsCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* input;
    int exitCode;
    const char* out;
    const char* err;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

class KventoSolveSteps : public KventoSolve, public testing::WithParamInterface<StepsCase> {};

TEST_P(KventoSolveSteps, PrintEachStepBeforeTheSolve) {
    std::vector<std::string> arguments = {"--steps"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const RunResult result = Run(arguments, GetParam().input);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveSteps, testing::Values(
    StepsCase{"the example of the README", {"--separator", ","}, "2\t1\t5\n1\t3\t10\n", 0,
              "step 0\n2\t1\t5\n1\t3\t10\n"
              "step 1\n2\t1\t5\n0\t-5\t-15\n"
              "2\t1\t5\n0\t-5\t-15\n1\t3\n", ""},
    StepsCase{"one unknown has only the copy", {}, "2\t1\n", 0, "step 0\n2\t1\n2\t1\n0.5\n", ""},
    // Step 1 leaves "0" on the diagonal of row 2: rows 2 and 3 are exchanged in step 2
    // and shown exchanged from there on.
    StepsCase{"a row exchange shows in the step it happens in", {},
              "1\t1\t1\t3\n1\t1\t2\t4\n1\t2\t1\t4\n", 0,
              "step 0\n1\t1\t1\t3\n1\t1\t2\t4\n1\t2\t1\t4\n"
              "step 1\n1\t1\t1\t3\n0\t0\t-1\t-1\n0\t-1\t0\t-1\n"
              "step 2\n1\t1\t1\t3\n0\t-1\t0\t-1\n0\t0\t-1\t-1\n"
              "1\t1\t1\t3\n0\t-1\t0\t-1\n0\t0\t-1\t-1\n1\t1\t1\n", ""},
    // Row 3 has "0" below the first pivot, so its text is first read in step 2, which
    // fails after writing two of its cells: step 2 is not printed, the grids are.
    StepsCase{"a solve failing in its second step", {},
              "1\t1\t1\t3\n1\t2\t1\t4\n0\t1\tabc\t5\n", 1,
              "step 0\n1\t1\t1\t3\n1\t2\t1\t4\n0\t1\tabc\t5\n"
              "step 1\n1\t1\t1\t3\n0\t-1\t0\t-1\n0\t1\tabc\t5\n"
              "1\t1\t1\t3\n0\t-1\t0\t-1\n0\t0\tabc\t5\n\t\t\n",
              "'abc' is not a valid floating point value.\n"},
    // Each solve starts again from the copy, after the empty line between solves.
    StepsCase{"every solve of a repeat", {"--repeat", "2"}, "1\t1\t2\n2\t2\t4\n", 0,
              "step 0\n1\t1\t2\n2\t2\t4\nstep 1\n1\t1\t2\n0\t0\t0\n1\t1\t2\n0\t0\t0\n3\t-1\n\n"
              "step 0\n1\t1\t2\n2\t2\t4\nstep 1\n1\t1\t2\n0\t0\t0\n1\t1\t2\n0\t0\t0\n8\t-6\n", ""}
));

TEST_F(KventoSolve, StepsIsAFlagListedInTheHelp) {
    EXPECT_NE(Run({"--help"}, "").out.find("\n  --steps "), std::string::npos);
    // Given after the file too, like the other options.
    const auto file = WriteInput("system.tsv", "2\t1\n");
    EXPECT_EQ(Run({file.string(), "--steps"}, "").out, "step 0\n2\t1\n2\t1\n0.5\n");
    const RunResult valued = Run({"--steps=1"}, "2\t1\n");
    EXPECT_EQ(valued.exitCode, 2);
    EXPECT_EQ(valued.err, "kvento-solve: unknown option '--steps=1' (see --help)\n");
}

// --explain: each pivot step's lines after its rows, and a failed step's after the last
// rows printed, every one after "# ". Without them the output is that of --steps.
class KventoSolveExplain : public KventoSolve, public testing::WithParamInterface<kvento::test::StepLinesCase> {};

TEST_P(KventoSolveExplain, TellsEachStepAfterItsRows) {
    const kvento::test::StepLinesCase& expected = GetParam();
    std::string input;
    for (const auto& row : expected.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) input += (c == 0 ? "" : "\t") + row[c];
        input += '\n';
    }
    const RunResult explained = Run({"--steps", "--explain"}, input);
    const RunResult plain = Run({"--steps"}, input);
    EXPECT_EQ(explained.exitCode, plain.exitCode);
    EXPECT_EQ(explained.err, plain.err);

    // The headings and the lines, in the order printed.
    std::vector<std::string> wanted = {"step 0"};
    for (std::size_t k = 1; k <= expected.steps.size(); ++k) {
        wanted.push_back("step " + std::to_string(k));
        if (!expected.steps[k - 1].exchanges.empty()) wanted.push_back("# " + expected.steps[k - 1].exchanges);
        for (const std::string& line : expected.steps[k - 1].lines) wanted.push_back("# " + line);
    }
    for (const std::string& line : expected.failedStep) wanted.push_back("# " + line);
    std::vector<std::string> told;
    std::string withoutLines;
    std::istringstream lines(explained.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("step ") || line.starts_with("# ")) told.push_back(line);
        if (line.starts_with("# ")) {
            EXPECT_EQ(line.find('\t'), std::string::npos) << line;
        } else {
            withoutLines += line + '\n';
        }
    }
    EXPECT_EQ(told, wanted);
    EXPECT_EQ(withoutLines, plain.out);
}

INSTANTIATE_TEST_SUITE_P(Table, KventoSolveExplain, testing::ValuesIn(kvento::test::StepLinesCases()));

TEST_F(KventoSolve, ExplainFollowsTheRowsOfEachStep) {
    const RunResult result = Run({"--steps", "--explain", "--repeat", "2"}, "2\t1\t5\n1\t3\t10\n");
    EXPECT_EQ(result.exitCode, 0);
    const std::string once =
        "step 0\n2\t1\t5\n1\t3\t10\n"
        "step 1\n2\t1\t5\n0\t-5\t-15\n# Строка 2 = 1 × строка 1 − 2 × строка 2\n"
        "2\t1\t5\n0\t-5\t-15\n1\t3\n";
    EXPECT_EQ(result.out, once + "\n" + once);
    EXPECT_EQ(result.err, "");
}

// A failed step's lines belong to its solve only: the next solve's steps start afresh.
TEST_F(KventoSolve, ExplainTellsAFailedStepOnceInItsSolve) {
    const RunResult result = Run({"--steps", "--explain", "--repeat", "2"}, "1\t0\t0\t1\n0\t1\tx\t1\n0\t2\t1\t1\n");
    EXPECT_EQ(result.exitCode, 1);
    // The error ends the first solve.
    EXPECT_EQ(result.out,
              "step 0\n1\t0\t0\t1\n0\t1\tx\t1\n0\t2\t1\t1\n"
              "step 1\n1\t0\t0\t1\n0\t1\tx\t1\n0\t2\t1\t1\n"
              "# Строки 2, 3 не изменились: в столбце 1 у них 0\n"
              "# Шаг 2:\n# На строке 3 шаг прервала ошибка\n"
              "1\t0\t0\t1\n0\t1\tx\t1\n0\t0\t1\t1\n\t\t\n");
}

TEST_F(KventoSolve, ExplainNeedsStepsAndIsListedInTheHelp) {
    EXPECT_NE(Run({"--help"}, "").out.find("\n  --explain "), std::string::npos);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--explain"}, {"--explain", "--repeat", "2"}}) {
        const RunResult result = Run(arguments, "2\t1\n");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "kvento-solve: --explain needs --steps\n");
    }
    // In either order.
    EXPECT_EQ(Run({"--explain", "--steps"}, "2\t1\n").out, "step 0\n2\t1\n2\t1\n0.5\n");
}

// The version is the project's, with the copyright and licence lines of GNU programs,
// and asking for it reads no input, whatever else is given.
TEST_F(KventoSolve, VersionShowsTheProjectVersionAndReadsNothing) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"-V"}, {"--version", "--repeat", "2"}, {"-V", "--bogus"},
          {"/nonexistent/system.tsv", "--version"}}) {
        const RunResult result = Run(arguments, "not a system");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "kvento-solve " KVENTO_VERSION "\n"
                              "Copyright (C) 2026 The Kvento developers\n"
                              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                              "This is free software: you are free to change and redistribute it.\n"
                              "There is NO WARRANTY, to the extent permitted by law.\n");
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
