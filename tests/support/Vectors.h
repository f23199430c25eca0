#pragma once

// The number-text vectors under tests/data: lines of tab-separated fields, "#" for headers.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvento::test {

struct VectorLine {
    int lineNumber;
    std::vector<std::string> fields;
};

inline std::vector<VectorLine> ReadVectors(const std::string& name) {
    const std::string path = std::string(KVENTO_TEST_DATA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<VectorLine> lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        VectorLine parsed{number, {}};
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parsed.fields.push_back(line.substr(start, tab - start));
        parsed.fields.push_back(line.substr(start));
        lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace kvento::test
