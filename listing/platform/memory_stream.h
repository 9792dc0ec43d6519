// Sources and sinks in memory: a listing held in a string, a table gathered
// in one. For embedding the filters, and for driving them with any block size.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace listing {

struct MemoryInput {
    std::string_view data;
    std::size_t pos = 0;
};

inline InputSource memory_source(MemoryInput& input) {
    return {&input, [](void* context, char* buffer, std::size_t size) -> ReadResult {
                auto& in = *static_cast<MemoryInput*>(context);
                const std::size_t left = in.data.size() - in.pos;
                const std::size_t n = size < left ? size : left;
                if (n > 0) std::memcpy(buffer, in.data.data() + in.pos, n);
                in.pos += n;
                return {n, 0};
            }};
}

inline OutputSink memory_sink(std::string& output) {
    return {&output, [](void* context, const char* data, std::size_t size) -> int {
                static_cast<std::string*>(context)->append(data, size);
                return 0;
            }};
}

}  // namespace listing
