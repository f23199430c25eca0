// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input of kvento-solve as the command line names it.

#include <optional>
#include <string>

#include "InputSource.h"

namespace kvento::cli {

// FILE, or standard input when it is absent or "-". Opening fails with InputError.
class FileInput : public InputSource {
public:
    explicit FileInput(const std::optional<std::string>& file);
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    ~FileInput() override;

    std::size_t Read(char* data, std::size_t size) override;
    const std::string& Name() const override { return name_; }

private:
    int descriptor_;
    bool opened_;  // by this object, which closes it
    std::string name_;
};

}  // namespace kvento::cli
