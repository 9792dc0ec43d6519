// The least heap that a run of a filter needs where the heap may hold
// little (MS-DOS, whose reader keeps its memory in one block): the reader's
// first block, for its first buffer and the index of the filter's phrases,
// and what the filter keeps of a line as long as that buffer always holds,
// each with its over-read margin. Lines up to that length, with either line
// end, wherever they begin and whatever came before, are then always read
// whole.
#pragma once

#include <cstddef>

#include "program/run_filter.h"
#include "read/line_reader.h"
#include "read/reader_memory.h"

namespace listing {

// cost(n): what a block of n bytes takes of the heap.
template <Filter F>
constexpr std::size_t least_heap(std::size_t block_size, std::size_t (*cost)(std::size_t)) {
    const std::size_t first_words = words_for(first_buffer_size(block_size));
    std::size_t need = cost(ReaderMemory::one_block_size(first_words, F::phrases) + read_margin);
    if constexpr (requires { F::copy_size_for_line(std::size_t{}); }) {
        const std::size_t kept = F::copy_size_for_line(longest_line_held(first_buffer_size(block_size)));
        if (kept > 0) need += cost(kept + read_margin);
    }
    return need;
}

}  // namespace listing
