#include "read/owned_text.h"

#include <cstring>

namespace listing {
namespace {

// What an empty text points to: padding and nothing else.
constexpr char no_text[read_margin] = {};

}  // namespace

bool OwnedText::assign(std::string_view text) {
    size_ = 0;
    if (text.empty()) return true;
    if (text.size() > bytes_.size() && !bytes_.resize(text.size())) return false;
    std::memcpy(bytes_.data(), text.data(), text.size());
    size_ = text.size();
    return true;
}

PaddedText OwnedText::text() const {
    return PaddedText::assume_padded(size_ == 0 ? std::string_view(no_text, 0) : std::string_view(bytes_.data(), size_));
}

}  // namespace listing
