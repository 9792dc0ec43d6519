// Processors without a vector kernel use the portable one.
#include "byte_classes.h"
#include "kernel_families.h"

namespace listing {

ByteClassKernel choose_byte_class_kernel(PhraseSet phrases) { return portable_byte_class_kernel(phrases); }

std::span<const KernelFamily> usable_byte_class_kernels() {
    static constexpr KernelFamily all[] = {{"portable", portable_byte_class_kernel}};
    return all;
}

}  // namespace listing
