// A text held as the reader holds its own: in padded memory of just its
// size, so that under AddressSanitizer a read past the margin shows, with
// the margin filled with a byte of the test's choosing, which must never
// count.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "read/line_reader.h"

namespace testing_support {

class PaddedCopy {
public:
    explicit PaddedCopy(std::string_view text, char margin = '#') {
        if (!bytes_.resize(text.size())) throw std::bad_alloc();
        if (!text.empty()) std::memcpy(bytes_.data(), text.data(), text.size());
        std::memset(bytes_.data() + text.size(), margin, listing::read_margin);
    }
    listing::PaddedText text() const {
        return listing::PaddedText::assume_padded({bytes_.data(), bytes_.size()});
    }
    std::string_view view() const { return {bytes_.data(), bytes_.size()}; }

private:
    listing::PaddedBuffer bytes_;
};

}  // namespace testing_support
