// Processors without a vector kernel use the portable one.
#include "byte_classes.h"

namespace listing {

ByteClassKernel choose_byte_class_kernel() { return classify_bytes_portable; }

std::span<const NamedKernel> usable_byte_class_kernels() {
    static const NamedKernel all[] = {{"portable", classify_bytes_portable}};
    return all;
}

}  // namespace listing
