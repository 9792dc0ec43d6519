// Each x86-64 kernel, whichever the processor would choose.
#include <gtest/gtest.h>

#include "byte_classes_x86.h"
#include "kernel_check.h"

TEST(ByteClassesX86, Sse2) { testing_support::expect_same_as_portable(listing::classify_bytes_sse2); }

TEST(ByteClassesX86, Avx2) {
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 here";
    testing_support::expect_same_as_portable(listing::classify_bytes_avx2);
}
