// The index kernels for x86-64: SSE2, which every such processor has, and
// AVX2 where the processor has it. One kernel body, compiled once per
// instruction set under the compiler's target pragmas, so that no AVX2 code
// leaks into functions that run on any processor.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "read/byte_index.h"

// The vector of bytes of one instruction set, whose intrinsics differ only
// in their names: WIDTH bytes in a TYPE, named by PREFIX and SUFFIX
// (_mm and si128 for SSE2, _mm256 and si256 for AVX2).
#define LISTING_X86_BYTES(WIDTH, TYPE, PREFIX, SUFFIX)                                                          \
    struct Bytes {                                                                                                \
        static constexpr unsigned width = WIDTH;                                                                  \
        TYPE v;                                                                                                   \
    };                                                                                                            \
    inline Bytes load(const char* p) { return {PREFIX##_loadu_##SUFFIX(reinterpret_cast<const TYPE*>(p))}; }     \
    inline Bytes equal(Bytes x, char c) { return {PREFIX##_cmpeq_epi8(x.v, PREFIX##_set1_epi8(c))}; }             \
    inline Bytes operator|(Bytes a, Bytes b) { return {PREFIX##_or_##SUFFIX(a.v, b.v)}; }                         \
    inline Bytes operator&(Bytes a, Bytes b) { return {PREFIX##_and_##SUFFIX(a.v, b.v)}; }                        \
    inline Bytes operator^(Bytes a, Bytes b) { return {PREFIX##_xor_##SUFFIX(a.v, b.v)}; }                        \
    inline Bytes min(Bytes a, Bytes b) { return {PREFIX##_min_epu8(a.v, b.v)}; }                                  \
    inline Bytes all(char c) { return {PREFIX##_set1_epi8(c)}; }                                                  \
    inline std::uint64_t mask(Bytes x) { return static_cast<unsigned>(PREFIX##_movemask_epi8(x.v)); }

namespace listing {

namespace sse2 {
LISTING_X86_BYTES(16, __m128i, _mm, si128)
#include "read/index_kernel.inc"
}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
LISTING_X86_BYTES(32, __m256i, _mm256, si256)
#include "read/index_kernel.inc"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#undef LISTING_X86_BYTES

// The widest kernel that this processor runs.
template <PhraseSet phrases>
IndexKernel widest_index_kernel() {
    return __builtin_cpu_supports("avx2") ? avx2::index_block<phrases> : sse2::index_block<phrases>;
}

// Each kernel that it runs, for the tests.
template <PhraseSet phrases, class Add>
void each_vector_index_kernel(Add add) {
    add("sse2", sse2::index_block<phrases>);
    if (__builtin_cpu_supports("avx2")) add("avx2", avx2::index_block<phrases>);
}

}  // namespace listing
