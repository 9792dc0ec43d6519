// Processors without a vector kernel use the portable one.
#include "byte_classes.h"

namespace listing {

void classify_bytes(const char* data, std::size_t words, ByteClassIndex index) {
    classify_bytes_portable(data, words, index);
}

}  // namespace listing
