// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "Errors.h"
#include "FailureMessage.h"
#include "FloatEnvironment.h"

namespace kvento {
namespace {

using namespace std::string_literals;

std::uint16_t ControlWord() {
    std::uint16_t controlWord = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord));
    return controlWord;
}

// Another environment than the program's, with an error flag set: 53-bit significand,
// rounding towards zero.
void SpoilEnvironment() {
    const std::uint16_t controlWord = 0x0E7F;
    asm volatile("fldcw %0" : : "m"(controlWord));
    std::fesetround(FE_TOWARDZERO);
    volatile long double largest = std::numeric_limits<long double>::max();
    volatile long double overflowed = largest * 2.0L;
    (void)overflowed;
}

// The message ResetArithmeticAndGetMessage gives for what the call throws.
std::string MessageOfFailing(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        return ResetArithmeticAndGetMessage();
    }
    ADD_FAILURE() << "the call raised nothing";
    return "";
}

struct FailureCase {
    const char* name;
    std::function<void()> fail;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureMessageOf : public testing::TestWithParam<FailureCase> {
protected:
    ~FailureMessageOf() override { SetArithmeticEnvironment(); }
};

TEST_P(FailureMessageOf, TheHandledErrorSetsTheEnvironmentAgain) {
    const std::uint16_t programControlWord = ControlWord();
    const std::string message = MessageOfFailing([&] {
        SpoilEnvironment();
        GetParam().fail();
    });
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(ControlWord(), programControlWord);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(detail::ExceptionFlags() & detail::kErrorFlags, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FailureMessageOf, testing::Values(
    FailureCase{"an arithmetic error", [] { throw EOverflow(); }, "Floating point overflow"},
    // A message quotes cell texts as typed: a NUL byte in one does not end it.
    FailureCase{"the program's error, whole", [] { throw EConvertError("'1\0002' is not a valid floating point value"s); },
                "'1\0002' is not a valid floating point value"s},
    FailureCase{"a failed allocation", [] { throw std::bad_alloc(); }, "Out of memory"},
    FailureCase{"another standard exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"}
));

// What is no standard exception is nobody's message: it goes on to the caller.
TEST(FailureMessage, AnythingElseGoesOn) {
    EXPECT_THROW(
        {
            try {
                throw 42;
            } catch (...) {
                (void)ResetArithmeticAndGetMessage();
            }
        },
        int);
}

}  // namespace
}  // namespace kvento
