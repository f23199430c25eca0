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
        // Whole, NUL bytes included: what() would end at the first. With room for the
        // period that the error box may add (ErrorText.h), so that a message quoting a
        // long cell is not copied again to add it.
        std::string message;
        message.reserve(error.Message().size() + 1);
        message = error.Message();
        return message;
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
