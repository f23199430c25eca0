// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An input of kvento-solve from memory, handed out in pieces of chosen sizes, as a pipe
// hands out what its writer wrote; then, if asked, a failure in place of the end.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "InputSource.h"

namespace kvento::test {

class MemoryInput : public cli::InputSource {
public:
    // The pieces' sizes in turn (0 counting as 1), the last for every piece after; none
    // for one piece.
    explicit MemoryInput(std::string_view bytes, std::vector<std::size_t> pieces = {},
                         std::function<void()> failAtTheEnd = nullptr)
        : bytes_(bytes), pieces_(std::move(pieces)), failAtTheEnd_(std::move(failAtTheEnd)) {}

    std::size_t Read(char* data, std::size_t size) override {
        if (position_ == bytes_.size() && failAtTheEnd_) failAtTheEnd_();
        std::size_t piece = pieces_.empty() ? bytes_.size() : pieces_[std::min(reads_, pieces_.size() - 1)];
        ++reads_;
        piece = std::min({std::max<std::size_t>(piece, 1), size, bytes_.size() - position_});
        std::memcpy(data, bytes_.data() + position_, piece);
        position_ += piece;
        return piece;
    }
    const std::string& Name() const override { return name_; }

private:
    std::string_view bytes_;
    std::vector<std::size_t> pieces_;
    std::function<void()> failAtTheEnd_;
    std::size_t position_ = 0;
    std::size_t reads_ = 0;
    std::string name_ = "standard input";
};

}  // namespace kvento::test
