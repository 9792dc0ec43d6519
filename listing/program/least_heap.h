// The least heap that a run of a filter needs, where the heap may hold
// little (MS-DOS): the reader's first buffer and the words of each class of
// its index, each with its over-read margin, and what the filter keeps of
// a line as long as that buffer always holds. Lines up to that length, with
// either line end and wherever they begin, are then always read whole.
#pragma once

#include <cstddef>

#include "program/run_filter.h"
#include "read/line_reader.h"

namespace listing {

// cost(n): what a block of n bytes takes of the heap.
template <Filter F>
constexpr std::size_t least_heap(std::size_t block_size, std::size_t (*cost)(std::size_t)) {
    std::size_t need = cost(first_buffer_size(block_size) + read_margin) +
                       byte_class_count * cost(first_index_size(block_size) + read_margin);
    if constexpr (requires { F::kept_of_line(std::size_t{}); }) {
        const std::size_t kept = F::kept_of_line(longest_line_held(first_buffer_size(block_size)));
        if (kept > 0) need += cost(kept + read_margin);
    }
    return need;
}

}  // namespace listing
