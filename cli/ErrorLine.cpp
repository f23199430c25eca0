// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorLine.h"

#include <new>
#include <string>

#include "SafeText.h"
#include "ShownMessage.h"

namespace kvento::cli {
namespace {

// The line whole, or "Out of memory." when even that cannot be had: memory may be
// what ran out.
template <typename Compose>
void WriteLine(std::ostream& errors, const Compose& compose) {
    std::string line;
    try {
        line = compose() + '\n';
    } catch (const std::bad_alloc&) {
        line = "Out of memory.\n";
    }
    errors << line << std::flush;
}

}  // namespace

void WriteMessage(std::ostream& errors, std::string_view message) {
    WriteLine(errors, [message] { return MessageForLine(message); });
}

// kvento-solve's own words, which take no period.
void WriteRefusal(std::ostream& errors, std::string_view message) {
    WriteLine(errors, [message] { return "kvento-solve: " + SafeText(message); });
}

}  // namespace kvento::cli
