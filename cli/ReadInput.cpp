// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadInput.h"

#include <new>

#include "DelimitedText.h"

namespace kvento::cli {
namespace {

constexpr std::size_t kFirstCapacity = 64 * 1024;

// Line 1 as far as it has been read: where its line break is, once it has come, and
// whether a byte of text has come after it. Its fields are counted as the fewest that any
// form it allows gives, delimiters in quotes left out, so that the check refuses no
// system that the full reading would take.
class FirstLine {
public:
    // Looks at the bytes read since the last call; true once line 1 has ended and text
    // follows it.
    bool Follows(std::string_view read) {
        if (!ended_) {
            const std::size_t end = read.find('\n', scanned_);
            ended_ = end != std::string_view::npos;
            fields_ = ended_ ? LeastFieldCount(read.substr(0, end)) : 0;
            scanned_ = ended_ ? end + 1 : read.size();
        }
        if (!ended_) return false;
        // Line breaks and carriage returns alone may still be empty lines at the end.
        const std::size_t text = read.find_first_not_of("\r\n", scanned_);
        scanned_ = text == std::string_view::npos ? read.size() : text;
        return text != std::string_view::npos;
    }
    std::size_t Fields() const { return fields_; }

private:
    std::size_t scanned_ = 0;
    bool ended_ = false;
    std::size_t fields_ = 0;
};

}  // namespace

// realloc moves a large block by remapping its pages rather than by copying them, so
// growing the buffer does not hold the old one beside the new.
void InputText::Grow() {
    const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : 2 * capacity_;
    void* grown = std::realloc(data_.get(), capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_.release();
    data_.reset(static_cast<char*>(grown));
    capacity_ = capacity;
}

// The doubling leaves up to as much room again as the input holds: given back, so that
// it takes no address space beside the copies of its cells. realloc shrinks in place.
void InputText::GiveBackRoom() {
    if (size_ == 0 || size_ == capacity_) return;
    void* shrunk = std::realloc(data_.get(), size_);
    if (shrunk == nullptr) return;
    data_.release();
    data_.reset(static_cast<char*>(shrunk));
    capacity_ = size_;
}

InputText ReadInput(InputSource& source, const InputBound& bound) {
    InputText input;
    FirstLine firstLine;
    bool systemChecked = false;
    for (;;) {
        if (input.size_ == input.capacity_) {
            bound.RequireRoomToRead(input.size_, source.Name());
            input.Grow();
        }
        const std::size_t count = source.Read(input.data_.get() + input.size_, input.capacity_ - input.size_);
        if (count == 0) {
            // Up to twice the bytes last checked may have come since: the whole input
            // is checked too, unless it never outgrew the first buffer.
            if (input.capacity_ > kFirstCapacity) bound.RequireRoomToRead(input.size_, source.Name());
            input.GiveBackRoom();
            return input;
        }
        input.size_ += count;
        if (!systemChecked && firstLine.Follows(input.View())) {
            bound.RequireRoomForCells(firstLine.Fields());
            systemChecked = true;
        }
    }
}

}  // namespace kvento::cli
