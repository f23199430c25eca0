#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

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
        const auto in = WriteInput("stdin", input);
        std::string command = "LC_ALL=" + locale + " " + Quoted(KVENTO_SOLVE_PATH);
        for (const auto& argument : arguments) command += " " + Quoted(argument);
        command += " < " + Quoted(in) + " > " + Quoted(directory_ / "stdout") + " 2> " + Quoted(directory_ / "stderr");
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(directory_ / "stdout"),
                ReadFile(directory_ / "stderr")};
    }

    std::filesystem::path directory_;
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
// carries them whole.
TEST_F(KventoSolve, BinaryInputGivesTheConversionError) {
    const std::string cell("\x01\xFF\x00z", 4);
    const RunResult result = Run({}, cell + "\t1\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "'" + cell + "' is not a valid floating point value.\n");
}

TEST_F(KventoSolve, AVeryLongLine) {
    const std::string digits(1 << 20, '1');
    const RunResult result = Run({}, "1\t" + digits + "\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "'" + digits + "' is not a valid floating point value.\n");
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
    UsageCase{"two files", {"a", "b"}, "1\t1\n", "only one FILE"}
));

TEST_F(KventoSolve, HelpShowsUsageAndAnExample) {
    const RunResult result = Run({"--help"}, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("Usage: kvento-solve [--separator C] [--repeat K] [--steps] [FILE]"), std::string::npos);
    EXPECT_NE(result.out.find("Example:"), std::string::npos);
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

// The version is the project's, and asking for it reads no input, whatever else is given.
TEST_F(KventoSolve, VersionShowsTheProjectVersionAndReadsNothing) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"--version", "--repeat", "2"}, {"/nonexistent/system.tsv", "--version"}}) {
        const RunResult result = Run(arguments, "not a system");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "kvento-solve " KVENTO_VERSION "\n");
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
