// Every kind of byte class kernel that this processor can run, by name, so
// that the tests run each against the byte loop. The reader itself asks
// only choose_byte_class_kernel (byte_classes.h); each processor's file
// defines both.
#pragma once

#include <span>

#include "byte_classes.h"

namespace listing {

struct KernelFamily {
    const char* name;
    ByteClassKernel (*for_phrases)(PhraseSet phrases);
};

std::span<const KernelFamily> usable_byte_class_kernels();

}  // namespace listing
