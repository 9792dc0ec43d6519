// The byte class kernels for x86-64: SSE2, which every such processor has,
// and AVX2 where the processor has it. One kernel body, compiled once per
// instruction set under the compiler's target pragmas, so that no AVX2 code
// leaks into functions that run on any processor.
#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "byte_classes.h"
#include "kernel_families.h"
#include "kernel_table.h"

namespace listing {
namespace sse2 {

struct Bytes {
    static constexpr unsigned width = 16;
    __m128i v;
};
inline Bytes load(const char* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
inline Bytes equal(Bytes x, char c) { return {_mm_cmpeq_epi8(x.v, _mm_set1_epi8(c))}; }
inline Bytes operator|(Bytes a, Bytes b) { return {_mm_or_si128(a.v, b.v)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {_mm_and_si128(a.v, b.v)}; }
inline Bytes operator^(Bytes a, Bytes b) { return {_mm_xor_si128(a.v, b.v)}; }
inline Bytes min(Bytes a, Bytes b) { return {_mm_min_epu8(a.v, b.v)}; }
inline Bytes all(char c) { return {_mm_set1_epi8(c)}; }
inline std::uint64_t mask(Bytes x) { return static_cast<unsigned>(_mm_movemask_epi8(x.v)); }

#include "byte_class_kernel.inc"

}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace avx2 {

struct Bytes {
    static constexpr unsigned width = 32;
    __m256i v;
};
inline Bytes load(const char* p) { return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))}; }
inline Bytes equal(Bytes x, char c) { return {_mm256_cmpeq_epi8(x.v, _mm256_set1_epi8(c))}; }
inline Bytes operator|(Bytes a, Bytes b) { return {_mm256_or_si256(a.v, b.v)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {_mm256_and_si256(a.v, b.v)}; }
inline Bytes operator^(Bytes a, Bytes b) { return {_mm256_xor_si256(a.v, b.v)}; }
inline Bytes min(Bytes a, Bytes b) { return {_mm256_min_epu8(a.v, b.v)}; }
inline Bytes all(char c) { return {_mm256_set1_epi8(c)}; }
inline std::uint64_t mask(Bytes x) { return static_cast<unsigned>(_mm256_movemask_epi8(x.v)); }

#include "byte_class_kernel.inc"

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

ByteClassKernel choose_byte_class_kernel(PhraseSet phrases) {
    return __builtin_cpu_supports("avx2") ? avx2::kernel_for(phrases) : sse2::kernel_for(phrases);
}

std::span<const KernelFamily> usable_byte_class_kernels() {
    static constexpr KernelFamily all[] = {
        {"portable", portable_byte_class_kernel},
        {"sse2", sse2::kernel_for},
        {"avx2", avx2::kernel_for},
    };
    return {all, __builtin_cpu_supports("avx2") ? 3u : 2u};
}

}  // namespace listing
