// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The errors of the program. Each carries the message that the error box shows;
// nothing below the window catches them, so what a step did before failing stays done.

#include <exception>
#include <string>
#include <utility>

namespace kvento {

// The message is kept whole, NUL bytes included, since it quotes texts as typed.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number or not an integer.
class EConvertError : public Exception {
    using Exception::Exception;
};

// The arithmetic errors of the floating-point environment.
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A grid size beyond what a grid can take.
class EGridTooLarge : public Exception {
public:
    EGridTooLarge() : Exception("Grid too large for operation") {}
};

// A negative column or row given to a grid.
class EIndexOutOfBounds : public Exception {
public:
    explicit EIndexOutOfBounds(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

// Memory the grids would need and the process cannot have.
class EOutOfMemory : public Exception {
    using Exception::Exception;
};

// Row 0 holds no header over the right-hand sides, so the number of unknowns is unknown.
class EHeaderNotFound : public Exception {
    using Exception::Exception;
};

}  // namespace kvento
