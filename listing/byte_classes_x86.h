// The x86-64 byte class kernels by name, for tests that check each of them.
#pragma once

#include "byte_classes.h"

namespace listing {

void classify_bytes_sse2(const char* data, std::size_t words, ByteClassIndex index);
// Only where the processor has AVX2.
void classify_bytes_avx2(const char* data, std::size_t words, ByteClassIndex index);

}  // namespace listing
