// The index kernels: for the phrases of a rule, the widest kernel that the
// processor has, chosen once by each reader (IndexClasses); a vector one
// made of one body (index_kernel.inc) on x86-64 and 64-bit Arm, the byte
// loop elsewhere.
#pragma once

#include "read/byte_index.h"
#include "read/index_kernel_portable.h"

#if defined(__x86_64__) || defined(_M_X64)
#include "read/index_kernels_x86.h"
#elif defined(__aarch64__)
#include "read/index_kernels_arm.h"
#endif

namespace listing {

// What a reader indexes for a rule that looks for phrases.
template <PhraseSet phrases>
IndexClasses index_classes() {
#if defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__)
    return {phrases, widest_index_kernel<phrases>()};
#else
    return {phrases, index_block_portable<phrases>};
#endif
}

// Each kernel that this processor runs, the portable one first, by name:
// add(name, kernel) for each, for the tests.
template <PhraseSet phrases, class Add>
void each_index_kernel(Add add) {
    add("portable", index_block_portable<phrases>);
#if defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__)
    each_vector_index_kernel<phrases>(add);
#endif
}

}  // namespace listing
