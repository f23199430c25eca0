// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts placed against the edges of readable memory: a page with an unreadable page on
// either side, so that a reading that loads a byte beyond the page faults.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kvento::test {

class PageEdges {
public:
    PageEdges() : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        void* block = mmap(nullptr, 3 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::runtime_error("mmap failed");
        block_ = static_cast<char*>(block);
        if (mprotect(block_ + page_, page_, PROT_READ | PROT_WRITE) != 0) throw std::runtime_error("mprotect failed");
    }
    ~PageEdges() { munmap(block_, 3 * page_); }
    PageEdges(const PageEdges&) = delete;
    PageEdges& operator=(const PageEdges&) = delete;

    // The text copied to the start of the readable page, `gap` bytes after it.
    std::string_view AtStart(std::string_view text, std::size_t gap) {
        char* at = block_ + page_ + gap;
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }
    // The text copied to the end of the readable page, `gap` bytes before it.
    std::string_view AtEnd(std::string_view text, std::size_t gap) {
        char* at = block_ + 2 * page_ - gap - text.size();
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }

private:
    std::size_t page_;
    char* block_;
};

}  // namespace kvento::test
