// Runs a filter's real loop on a string, with a chosen read block size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "listing_reader.h"
#include "read/index_kernels.h"
#include "platform/memory_stream.h"
#include "platform/platform.h"

namespace testing_support {

// Tiny blocks put a block boundary between every pair of bytes somewhere in
// each test input; the last is the size the programs use.
inline constexpr std::size_t block_sizes[] = {1, 2, 3, 5, 8, 64, listing::default_block_size};

struct MemoryRun {
    std::string output;
    listing::RunResult result;
};

template <listing::Filter Filter>
MemoryRun run_in_memory(std::string_view input, std::size_t block_size) {
    listing::MemoryInput in{input};
    MemoryRun run;
    listing::LineReader reader(listing::memory_source(in), block_size, listing::index_classes<Filter::phrases>());
    listing::RecordWriter out(listing::memory_sink(run.output), false);
    Filter filter;
    run.result = listing::run_filter(reader, out, filter);
    return run;
}

// A source that hands out its text and then fails, as a disk or pipe can.
struct FailingInput {
    listing::MemoryInput data;
    int error;
};

inline listing::InputSource failing_source(FailingInput& f) {
    return {&f, [](void* context, char* buffer, std::size_t size) -> listing::ReadResult {
                auto& in = *static_cast<FailingInput*>(context);
                const listing::ReadResult r = listing::memory_source(in.data).read(&in.data, buffer, size);
                return r.count > 0 ? r : listing::ReadResult{0, in.error};
            }};
}

// Expected tables are written with "\n"; this gives them the line end that
// the filters write on this platform.
inline std::string with_line_ends(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += listing::platform::line_end;
        else
            result += c;
    }
    return result;
}

}  // namespace testing_support
