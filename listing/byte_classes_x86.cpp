// The byte class kernels for x86-64: SSE2, which every such processor has,
// and AVX2 where the processor has it, chosen when the kernel is called.
#include <immintrin.h>

#include "byte_classes_x86.h"

namespace listing {
namespace {

inline std::uint64_t mask_of(__m128i matches, unsigned part) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(matches))) << (16 * part);
}

inline __m128i is(__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); }

__attribute__((target("avx2"))) inline std::uint64_t mask_of(__m256i matches, unsigned part) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(matches))) << (32 * part);
}

__attribute__((target("avx2"))) inline __m256i is(__m256i x, char c) {
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(c));
}

}  // namespace

void classify_bytes_sse2(const char* data, std::size_t words, ByteClassIndex index) {
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word[byte_class_count] = {};
        for (unsigned part = 0; part < 4; ++part) {
            const char* p = data + 64 * w + 16 * part;
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
            const __m128i line_end = is(x, '\n');
            const __m128i description_end = _mm_or_si128(line_end, _mm_or_si128(is(x, '\r'), is(x, '\t')));
            const __m128i name_end = _mm_or_si128(description_end, _mm_or_si128(is(x, ' '), is(x, ':')));
            const __m128i next_l = is(next, 'l');
            word[line_end_class] |= mask_of(line_end, part);
            word[name_end_class] |= mask_of(name_end, part);
            word[description_end_class] |= mask_of(description_end, part);
            word[procedure_class] |= mask_of(_mm_and_si128(is(x, 'p'), is(next, 'r')), part);
            word[class_class] |= mask_of(_mm_and_si128(is(x, 'c'), next_l), part);
            word[variable_class] |= mask_of(_mm_and_si128(is(x, 'v'), is(next, 'a')), part);
            word[global_class] |= mask_of(_mm_and_si128(is(x, 'g'), next_l), part);
        }
        for (unsigned c = 0; c < byte_class_count; ++c) index.words[c * index.stride + w] = word[c];
    }
}

__attribute__((target("avx2"))) void classify_bytes_avx2(const char* data, std::size_t words,
                                                         ByteClassIndex index) {
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word[byte_class_count] = {};
        for (unsigned part = 0; part < 2; ++part) {
            const char* p = data + 64 * w + 32 * part;
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
            const __m256i line_end = is(x, '\n');
            const __m256i description_end = _mm256_or_si256(line_end, _mm256_or_si256(is(x, '\r'), is(x, '\t')));
            const __m256i name_end = _mm256_or_si256(description_end, _mm256_or_si256(is(x, ' '), is(x, ':')));
            const __m256i next_l = is(next, 'l');
            word[line_end_class] |= mask_of(line_end, part);
            word[name_end_class] |= mask_of(name_end, part);
            word[description_end_class] |= mask_of(description_end, part);
            word[procedure_class] |= mask_of(_mm256_and_si256(is(x, 'p'), is(next, 'r')), part);
            word[class_class] |= mask_of(_mm256_and_si256(is(x, 'c'), next_l), part);
            word[variable_class] |= mask_of(_mm256_and_si256(is(x, 'v'), is(next, 'a')), part);
            word[global_class] |= mask_of(_mm256_and_si256(is(x, 'g'), next_l), part);
        }
        for (unsigned c = 0; c < byte_class_count; ++c) index.words[c * index.stride + w] = word[c];
    }
}

void classify_bytes(const char* data, std::size_t words, ByteClassIndex index) {
    if (__builtin_cpu_supports("avx2"))
        classify_bytes_avx2(data, words, index);
    else
        classify_bytes_sse2(data, words, index);
}

}  // namespace listing
