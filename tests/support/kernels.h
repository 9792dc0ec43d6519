// Every byte class kernel that this processor can run, by name, so that the
// tests run each against the portable one; the reader itself takes the
// widest (choose_byte_class_kernel).
#pragma once

#include <vector>

#include "read/line_reader.h"

namespace testing_support {

struct Kernel {
    const char* name;
    listing::ByteClassKernel kernel;
};

inline std::vector<Kernel> usable_kernels() {
    std::vector<Kernel> kernels{{"portable", listing::classify_bytes_portable}};
#if defined(__x86_64__) || defined(_M_X64)
    kernels.push_back({"sse2", listing::classify_bytes_sse2});
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", listing::classify_bytes_avx2});
#elif defined(__aarch64__)
    kernels.push_back({"neon", listing::classify_bytes_neon});
#endif
    return kernels;
}

}  // namespace testing_support
