// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic environment of the program and its checked steps.
//
// All arithmetic runs on the x87 unit with a 64-bit significand and rounding to
// nearest, ties to even. The unit's exceptions stay masked; instead each step of the
// solver tests the exception flags after it computes, so that an invalid operation, a
// division by zero or an overflow ends the step with its error before the value
// reaches a cell. Underflow, denormal operands and inexact results are never errors.

namespace kvento {

// Sets precision control to the 64-bit significand and rounding to nearest, masks
// every exception and clears the flags. Run at start-up and after a caught error.
void SetArithmeticEnvironment();

namespace detail {

// Forces a value through memory at this point of the program. The compiler knows
// nothing of the exception flags, so without this it may move the arithmetic of a
// step across the instructions that clear and test them.
template <typename T>
inline void PinValue(T& value) {
    asm volatile("" : "+m"(value) : : "memory");
}

// Every step of the program computes on the x87 unit (extended values, and their
// stores into single and double), so its status word holds every flag a step can
// raise. Reading it directly costs a few cycles, where the C library's functions save
// and reload the whole environment.
inline void ClearExceptionFlags() { asm volatile("fnclex" : : : "memory"); }
inline unsigned ExceptionFlags() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status) : : "memory");
    return status;
}

inline constexpr unsigned kInvalidFlag = 0x01;
inline constexpr unsigned kZeroDivideFlag = 0x04;
inline constexpr unsigned kOverflowFlag = 0x08;
inline constexpr unsigned kErrorFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

// Clears the flags, so that the environment is as at start-up, and raises the error
// for the flags the step set: EInvalidOp, EZeroDivide or EOverflow, in that order.
[[noreturn]] void RaiseArithmeticError(unsigned raised);

}  // namespace detail

// Runs one arithmetic step on its operands and raises the environment's error if the
// step set an error flag.
//
// The error flags are clear whenever a step begins: a step that sets one clears it as
// it raises its error, and the conversions clear any they set themselves. So a step
// tests the flags after it and clears them only when one is set; fnclex costs several
// times what a step does.
template <typename Step, typename... Operands>
inline auto CheckedStep(Step step, Operands... operands) {
    (detail::PinValue(operands), ...);
    auto result = step(operands...);
    detail::PinValue(result);
    if (const unsigned raised = detail::ExceptionFlags() & detail::kErrorFlags) detail::RaiseArithmeticError(raised);
    return result;
}

// Clears any error flag that arithmetic outside the checked steps left set.
inline void ClearErrorFlags() {
    if ((detail::ExceptionFlags() & detail::kErrorFlags) != 0) detail::ClearExceptionFlags();
}

inline long double ExtendedProduct(long double a, long double b) {
    return CheckedStep([](long double x, long double y) { return x * y; }, a, b);
}
inline long double ExtendedSum(long double a, long double b) {
    return CheckedStep([](long double x, long double y) { return x + y; }, a, b);
}
inline long double ExtendedDifference(long double a, long double b) {
    return CheckedStep([](long double x, long double y) { return x - y; }, a, b);
}
inline long double ExtendedQuotient(long double a, long double b) {
    return CheckedStep([](long double x, long double y) { return x / y; }, a, b);
}
// Storing into single or double precision rounds once more; a value beyond the
// format's range is an overflow.
inline float RoundToSingle(long double a) {
    return CheckedStep([](long double x) { return static_cast<float>(x); }, a);
}
inline double RoundToDouble(long double a) {
    return CheckedStep([](long double x) { return static_cast<double>(x); }, a);
}

// A run of steps tested once. The flags are sticky: when they are clear before a run of
// unchecked steps, they tell after it whether any step of the run raised an error,
// though not which one, nor what an error earlier in the run would have stopped. A run
// that raised one is therefore computed again with the checked steps, which raise the
// first error where it arises. The products, sums, differences and quotients of such
// a run are the plain operators on long double, each rounded to extended as it is
// made; only the stores into single and double need the helpers below.
inline void StartUncheckedRun() { ClearErrorFlags(); }
// The results that the run keeps in variables are named, so that they are computed
// before the test and not moved after it; results stored into memory are computed
// before it in any case.
template <typename... Results>
inline bool UncheckedRunRaisedError(Results&... results) {
    (detail::PinValue(results), ...);
    return (detail::ExceptionFlags() & detail::kErrorFlags) != 0;
}

// Storing into single or double precision without a test. The store goes through
// memory: the compiler may otherwise keep the value in an 80-bit register, unrounded.
inline float StoredAsSingle(long double a) {
    float stored = static_cast<float>(a);
    asm volatile("" : "+m"(stored));
    return stored;
}
inline double StoredAsDouble(long double a) {
    double stored = static_cast<double>(a);
    asm volatile("" : "+m"(stored));
    return stored;
}

}  // namespace kvento
