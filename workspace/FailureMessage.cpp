// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailureMessage.h"

#include <exception>
#include <new>

#include "Errors.h"
#include "FloatEnvironment.h"

namespace kvento {
namespace {

std::string MessageOfHandledException() {
    try {
        throw;
    } catch (const Exception& error) {
        // Whole, NUL bytes included: what() would end at the first.
        return error.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

std::string ResetArithmeticAndGetMessage() {
    std::string message = MessageOfHandledException();
    SetArithmeticEnvironment();
    return message;
}

}  // namespace kvento
