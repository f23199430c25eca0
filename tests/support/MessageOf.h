// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The message of the error a call raises, for comparing with the text it must be.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "CallSite.h"
#include "Errors.h"

namespace kvento::test {

namespace detail {

inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       std::free);
    return status == 0 ? name.get() : type.name();
}

}  // namespace detail

// Runs the call and returns the whole message (NUL bytes included) of the Error it
// raises. A call that raises nothing, or an error of another type, fails the test at
// the line that asked, and gives "".
template <typename Error = Exception, typename Call>
std::string MessageOf(Call&& call, CallSite where = CallSite::Here()) {
    static_assert(std::is_base_of_v<Exception, Error>, "the program's errors carry their message");
    const auto fail = [&where](const std::string& what) {
        ADD_FAILURE_AT(where.file, where.line)
            << "expected " << detail::TypeName(typeid(Error)) << ", " << what;
    };
    try {
        std::forward<Call>(call)();
    } catch (const Error& error) {
        return error.Message();
    } catch (const std::exception& error) {
        const auto* other = dynamic_cast<const Exception*>(&error);
        fail("got " + detail::TypeName(typeid(error)) + ": " + (other != nullptr ? other->Message() : error.what()));
        return "";
    }
    fail("got no error");
    return "";
}

}  // namespace kvento::test
