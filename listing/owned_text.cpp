#include "owned_text.h"

#include <cstdlib>
#include <cstring>

namespace listing {
namespace {

// What an empty text points to: padding and nothing else.
constexpr char no_text[read_margin] = {};

}  // namespace

OwnedText::~OwnedText() { std::free(data_); }

bool OwnedText::assign(std::string_view text) {
    size_ = 0;
    if (text.empty()) return true;
    if (text.size() > capacity_) {
        // Its size and the padding, no more: a test reads right up to the end.
        void* bigger = std::realloc(data_, text.size() + read_margin);
        if (bigger == nullptr) return false;
        data_ = static_cast<char*>(bigger);
        capacity_ = text.size();
    }
    std::memcpy(data_, text.data(), text.size());
    std::memset(data_ + text.size(), 0, read_margin);
    size_ = text.size();
    return true;
}

PaddedText OwnedText::text() const {
    return PaddedText::assume_padded(data_ == nullptr ? std::string_view(no_text, 0) : std::string_view(data_, size_));
}

}  // namespace listing
