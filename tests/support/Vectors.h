// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number-text vectors under tests/data: lines of tab-separated fields, "#" for headers.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TabSeparated.h"

namespace kvento::test {

struct VectorLine {
    int lineNumber;
    std::vector<std::string> fields;
};

inline std::vector<VectorLine> ReadVectors(const std::string& name) {
    const std::string path = std::string(KVENTO_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    // The splitter keeps an empty line before the last as a row of one empty field, so
    // row i is line i + 1. (It would drop a carriage return before a line break: the
    // vectors hold none.)
    const TextRows rows = SplitTabSeparated(text.str());
    std::vector<VectorLine> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& fields = rows[i];
        if (fields.front().starts_with('#') || (fields.size() == 1 && fields.front().empty())) continue;
        lines.push_back({static_cast<int>(i + 1), fields});
    }
    return lines;
}

}  // namespace kvento::test
