// SPDX-License-Identifier: GPL-3.0-or-later
// kvento-solve run in the test's own process, with its input from memory and its
// memory budget given: failures that a real input can hardly provoke, the exact edges
// of the input bound, and the input handed out in pieces of any size.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cfenv>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "LimitScope.h"
#include "DecimalSeparator.h"
#include "SeparatorScope.h"
#include "Failures.h"
#include "FloatEnvironment.h"
#include "KventoSolve.h"
#include "MemoryInput.h"

namespace kvento::cli {
namespace {

constexpr std::uint64_t kPlenty = std::numeric_limits<std::uint64_t>::max();

struct Ended {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs kvento-solve on the input as the source hands it out, with `budget` bytes available.
Ended RunInProcess(const std::vector<std::string>& arguments, std::function<std::unique_ptr<InputSource>()> open,
                   std::uint64_t budget = kPlenty) {
    std::ostringstream out;
    std::ostringstream errors;
    Surroundings surroundings{[&](const std::optional<std::string>&) { return open(); }, out, errors,
                              InputBound([budget] { return budget; })};
    const int code = KventoSolve(arguments, surroundings);
    return {code, out.str(), errors.str()};
}

Ended RunOn(const std::string& input, std::uint64_t budget = kPlenty, std::vector<std::size_t> pieces = {}) {
    return RunInProcess({}, [&] { return std::make_unique<test::MemoryInput>(input, pieces); }, budget);
}

// Digits without end, a gigabyte at most.
class EndlessInput : public InputSource {
public:
    std::size_t Read(char* data, std::size_t size) override {
        given_ += size;
        if (given_ > (std::uint64_t{1} << 30)) throw std::logic_error("the limit did not stop the reading");
        std::memset(data, '1', size);
        return size;
    }
    const std::string& Name() const override { return name_; }

private:
    std::uint64_t given_ = 0;
    std::string name_ = "standard input";
};

class InProcess : public testing::Test {
protected:
    void TearDown() override { SetArithmeticEnvironment(); }
};

// Another environment than the program's, with an error flag set, as a failed step
// could leave it.
void SpoilEnvironment() {
    std::fesetround(FE_TOWARDZERO);
    volatile long double largest = std::numeric_limits<long double>::max();
    volatile long double overflowed = largest * 2.0L;
    (void)overflowed;
}

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    int exitCode;
    std::string err;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureInReading : public InProcess, public testing::WithParamInterface<FailureCase> {};

// A failure while the input is read, after a first piece of it: a message and an exit
// code, never std::terminate, and the arithmetic environment as the program sets it.
TEST_P(FailureInReading, EndsWithAMessageAndAnExitCode) {
    const std::string input = "2\t1\t5\n1\t3\t10\n";
    const Ended ended = RunInProcess({}, [&] {
        return std::make_unique<test::MemoryInput>(input, std::vector<std::size_t>{4}, [this] {
            SpoilEnvironment();
            GetParam().fail();
        });
    });
    EXPECT_EQ(ended.exitCode, GetParam().exitCode);
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(ended.err, GetParam().err);
    if (GetParam().exitCode == kFailed) {
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_EQ(detail::ExceptionFlags() & detail::kErrorFlags, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FailureInReading, testing::Values(
    // The same text as a solve gives, with the error box's period.
    FailureCase{"a failed allocation", [] { throw std::bad_alloc(); }, kFailed, "Out of memory.\n"},
    FailureCase{"another standard exception", [] { throw std::runtime_error("disk on fire"); }, kFailed,
                "disk on fire.\n"},
    FailureCase{"a length error", [] { throw std::length_error("basic_string::_M_create"); }, kFailed,
                "basic_string::_M_create.\n"},
    FailureCase{"a read error", [] { throw InputError{"cannot read standard input: Input/output error"}; }, kRefused,
                "kvento-solve: cannot read standard input: Input/output error\n"}
));

// --separator holds for its run alone, however the run ends: the process's separator
// is the one it was before, and the next run without the option reads by it.
TEST_F(InProcess, TheSeparatorAskedForIsPutBackAfterTheRun) {
    struct Run {
        const char* name;
        std::string input;
        int exitCode;
        std::string out;
    };
    const Run runs[] = {
        {"solved", "1\t0,5\n", kSolved, "1\t0,5\n0,5\n"},
        {"failed in the solve", "1\tx\n", kFailed, "1\tx\n\n"},
        {"refused input", "1\t2\t3\n", kRefused, ""},
    };
    test::SeparatorScope before('.');
    for (const Run& run : runs) {
        const Ended ended = RunInProcess({"--separator", ","},
                                         [&] { return std::make_unique<test::MemoryInput>(run.input); });
        EXPECT_EQ(ended.exitCode, run.exitCode) << run.name;
        EXPECT_EQ(ended.out, run.out) << run.name;
        EXPECT_EQ(DecimalSeparator(), '.') << run.name;
    }
    EXPECT_EQ(RunOn("1\t0.5\n").out, "1\t0.5\n0.5\n");
}

// The reading bound at its edge: the buffer is full at 64 KB, and grows only if
// kReadingMultiple (5) times that is available, the worst case of reading it; an input
// that outgrew it is checked whole at its end. One line of 64 KB and a byte, so that
// the field count is the error when the reading goes through.
TEST_F(InProcess, ReadingStopsWhereItsWorstCaseExceedsTheBudget) {
    static_assert(InputBound::kReadingMultiple == 5);
    const std::string line(65537, 'x');
    const std::string oneField = "kvento-solve: line 1 has 1 field; 1 line needs 2 fields: spreadsheets drop empty last cells "
              "(read as ','-separated: line 1 has no tab, ';' or ',' outside quotes)\n";
    EXPECT_EQ(RunOn(line, 5 * 65537).err, oneField);
    const Ended atTheEnd = RunOn(line, 5 * 65537 - 1);
    EXPECT_EQ(atTheEnd.exitCode, kRefused);
    EXPECT_EQ(atTheEnd.err,
              "kvento-solve: standard input is too large for the memory available: reading stopped after 65537 "
              "bytes\n");
    const Ended whenFull = RunOn(line, 5 * 65536 - 1);
    EXPECT_EQ(whenFull.exitCode, kRefused);
    EXPECT_EQ(whenFull.err,
              "kvento-solve: standard input is too large for the memory available: reading stopped after 65536 "
              "bytes\n");
    // 64 KB exactly fit without the buffer growing, and are not weighed.
    EXPECT_EQ(RunOn(std::string(65535, 'x'), 0).err, oneField);
}

// The cells' bound at its edge: two equations, six cells of kBytesPerCell bytes.
TEST_F(InProcess, ASystemIsRefusedWhereItsCellsExceedTheBudget) {
    const std::string system = "2\t1\t5\n1\t3\t10\n";
    const std::uint64_t cells = 6 * InputBound::kBytesPerCell;
    EXPECT_EQ(RunOn(system, cells).out, "2\t1\t5\n0\t-5\t-15\n1\t3\n");
    const Ended refused = RunOn(system, cells - 1);
    EXPECT_EQ(refused.exitCode, kRefused);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "kvento-solve: line 1 has 3 fields: a system of 2 equations needs about 1 MB for its cells, more than "
              "the memory available\n");    EXPECT_EQ(RunOn("1\t2\n", 2 * InputBound::kBytesPerCell - 1).err,
              "kvento-solve: line 1 has 2 fields: a system of 1 equation needs about 1 MB for its cells, more than "
              "the memory available\n");
}

// Line 1's fields are counted as the reading counts them: 12,000 tabs in quotes are one
// field of a system of two equations, which fits, not 12,001 fields of one that does not.
TEST_F(InProcess, TheEarlyCheckCountsNoQuotedDelimiter) {
    const std::string system = "\"" + std::string(12000, '\t') + "\";1;5\n1;3;10\n";
    for (const std::size_t piece : {std::size_t{7}, system.size()}) {
        const Ended ended = RunOn(system, 6 * InputBound::kBytesPerCell, {piece});
        // Read whole, the system fails in its solve: its first cell is no number.
        EXPECT_EQ(ended.exitCode, kFailed) << piece;
        EXPECT_TRUE(ended.err.starts_with("'\u2409\u2409")) << ended.err.substr(0, 200);
    }
}

// Whatever the pieces the input comes in, line 1 and what follows it are seen alike.
TEST_F(InProcess, PiecesOfAnySizeGiveTheSameEnd) {
    const std::string tooLarge = "1\t2\t3\r\n\r\n4\t5\t6\n";
    const std::string oneLine = "1\t2\t3\r\n\r\n\n";
    const std::uint64_t budget = 6 * InputBound::kBytesPerCell - 1;
    for (const std::size_t piece : {1, 2, 3, 7, 100}) {
        EXPECT_EQ(RunOn(tooLarge, budget, {piece}).err, RunOn(tooLarge, budget).err) << piece;
        // Empty lines after line 1 leave it the only line: its field count is the error.
        EXPECT_EQ(RunOn(oneLine, budget, {piece}).err,
                  "kvento-solve: line 1 has 3 fields; 1 line needs 2 fields (read as tab-separated: line 1 has a tab "
                  "outside quotes)\n")
            << piece;
    }
    EXPECT_TRUE(RunOn(tooLarge, budget).err.starts_with("kvento-solve: line 1 has 3 fields: a system of 2"));
}

// Out of memory under a limit, where the budget does not see it coming: the reading
// fails to grow its buffer, and kvento-solve says so as a solve would.
TEST_F(InProcess, OutOfMemoryInReadingUnderALimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit set here";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const test::LimitScope limit(RLIMIT_AS, 256u << 20);  // a quarter of a gigabyte more than now

            const Ended ended = RunInProcess({}, [] { return std::make_unique<EndlessInput>(); });
            std::exit(ended.exitCode == kFailed && ended.err == "Out of memory.\n" ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace kvento::cli
