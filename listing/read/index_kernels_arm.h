// The index kernel for 64-bit Arm: NEON, which every such processor has, so
// it is the one chosen.
#pragma once

#include <arm_neon.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "read/byte_index.h"

namespace listing {
namespace neon {

struct Bytes {
    static constexpr unsigned width = 16;
    uint8x16_t v;
};
inline Bytes load(const char* p) { return {vld1q_u8(reinterpret_cast<const std::uint8_t*>(p))}; }
inline Bytes equal(Bytes x, char c) { return {vceqq_u8(x.v, vdupq_n_u8(static_cast<std::uint8_t>(c)))}; }
inline Bytes operator|(Bytes a, Bytes b) { return {vorrq_u8(a.v, b.v)}; }
inline Bytes operator&(Bytes a, Bytes b) { return {vandq_u8(a.v, b.v)}; }
inline Bytes operator^(Bytes a, Bytes b) { return {veorq_u8(a.v, b.v)}; }
inline Bytes min(Bytes a, Bytes b) { return {vminq_u8(a.v, b.v)}; }
inline Bytes all(char c) { return {vdupq_n_u8(static_cast<std::uint8_t>(c))}; }
// NEON has no movemask: each byte (all ones or zero) keeps the bit of its
// place in its half, and three pairwise additions sum each half into one
// byte, the first half in the low byte.
inline std::uint64_t mask(Bytes x) {
    static constexpr std::uint8_t place_bits[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    uint8x16_t bits = vandq_u8(x.v, vld1q_u8(place_bits));
    bits = vpaddq_u8(bits, bits);
    bits = vpaddq_u8(bits, bits);
    bits = vpaddq_u8(bits, bits);
    return vgetq_lane_u16(vreinterpretq_u16_u8(bits), 0);
}

#include "read/index_kernel.inc"

}  // namespace neon

// The widest kernel that this processor runs, and each, for the tests.
template <PhraseSet phrases>
IndexKernel widest_index_kernel() {
    return neon::index_block<phrases>;
}

template <PhraseSet phrases, class Add>
void each_vector_index_kernel(Add add) {
    add("neon", neon::index_block<phrases>);
}

}  // namespace listing
