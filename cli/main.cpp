// kvento-solve: the solver of the Kvento window, from a terminal or a script.

#include <cerrno>
#include <clocale>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "FloatEnvironment.h"
#include "HeadlessSolve.h"
#include "TabSeparated.h"

namespace {

constexpr int kBadInput = 2;

int Refuse(const std::string& message) {
    std::cerr << "kvento-solve: " << message << '\n';
    return kBadInput;
}

bool ReadAll(std::istream& in, std::string& text) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::setlocale(LC_ALL, "");
    kvento::SetArithmeticEnvironment();
    kvento::ReadDecimalSeparatorFromLocale();

    kvento::cli::Options options;
    try {
        options = kvento::cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const kvento::cli::UsageError& error) {
        return Refuse(error.message);
    }
    if (options.help) {
        std::cout << kvento::cli::kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "kvento-solve " KVENTO_VERSION "\n";
        return 0;
    }
    if (options.separator) kvento::SetDecimalSeparator(*options.separator);

    std::string input;
    if (!options.file || *options.file == "-") {
        std::cin.tie(nullptr);
        if (!ReadAll(std::cin, input)) return Refuse("cannot read standard input");
    } else {
        std::ifstream file(*options.file, std::ios::binary);
        if (!file) return Refuse("cannot read " + *options.file + ": " + std::strerror(errno));
        if (!ReadAll(file, input)) return Refuse("cannot read " + *options.file);
    }

    const kvento::TextRows rows = kvento::SplitTabSeparated(input);
    if (rows.empty()) return Refuse("the input holds no equations");
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != rows.size() + 1)
            return Refuse("line " + std::to_string(r + 1) + " has " + std::to_string(rows[r].size()) +
                          " fields; " + std::to_string(rows.size()) + " lines need " +
                          std::to_string(rows.size() + 1) + " fields each");

    return kvento::cli::SolveRows(rows, options.repeat, options.steps, std::cout, std::cerr);
}
