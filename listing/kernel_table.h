// The kernel for each set of phrases, from one kernel template: Kernels has
// a static member template run<Phrases> of the ByteClassKernel type, instantiated
// for the phrase set whose bits are Phrases. The table holds one for each
// of the 1 << phrase_count sets.
#pragma once

#include <array>
#include <utility>

#include "byte_classes.h"

namespace listing {

template <class Kernels>
ByteClassKernel kernel_for_phrases(PhraseSet phrases) {
    static constexpr auto table = []<unsigned... sets>(std::integer_sequence<unsigned, sets...>) {
        return std::array<ByteClassKernel, sizeof...(sets)>{&Kernels::template run<sets>...};
    }(std::make_integer_sequence<unsigned, 1u << phrase_count>{});
    return table[phrases.bits()];
}

}  // namespace listing
