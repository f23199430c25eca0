#include "ErrorLine.h"

#include <new>
#include <string>

#include "SafeText.h"

namespace kvento::cli {
namespace {

// The line whole, or "Out of memory." when even that cannot be had: memory may be
// what ran out.
void WriteLine(std::ostream& errors, std::string_view prefix, std::string_view text) {
    std::string line;
    try {
        line = std::string(prefix) + SafeText(text) + '\n';
    } catch (const std::bad_alloc&) {
        line = "Out of memory.\n";
    }
    errors << line << std::flush;
}

}  // namespace

void WriteMessage(std::ostream& errors, std::string_view message) { WriteLine(errors, "", message); }

void WriteRefusal(std::ostream& errors, std::string_view message) { WriteLine(errors, "kvento-solve: ", message); }

}  // namespace kvento::cli
