// generate_listing SIZE [runs]: writes SIZE bytes (a number with K, M or G
// for KiB, MiB or GiB; MiB without) of a realistic symbol listing to
// standard output, the same bytes on every run. About 2% Segment lines
// (public, resource, lmem and other types), 1% protocol lines, the rest
// symbol lines of 20 to 60 characters: procedures, classes and variables
// about 2:1:1, "global entry" on about 40% of them. CRLF line ends. With
// "runs", the symbol lines come in runs of 10 to 100 of one kind, as a
// linker writes them; else each line's kind is drawn anew.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "listing_generator.h"

using bench::Random;

namespace {

// "20K", "256M", "1G", or "16" for 16 MiB; 0 for anything else.
std::uint64_t parse_size(const char* text) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (end == text) return 0;
    const std::string unit = end;
    if (unit == "K") return n << 10;
    if (unit == "M" || unit.empty()) return n << 20;
    if (unit == "G") return n << 30;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool in_runs = argc == 3 && std::string(argv[2]) == "runs";
    const std::uint64_t total = argc == 2 || in_runs ? parse_size(argv[1]) : 0;
    if (total == 0) {
        std::fputs("usage: generate_listing SIZE [runs]   (SIZE such as 20K, 256M, 1G)\n", stderr);
        return 2;
    }
    Random r;
    bench::Runs runs;
    unsigned segment = 0;
    std::string line, block;
    std::uint64_t written = 0;
    while (written < total) {
        block.clear();
        while (block.size() < (1u << 16)) {
            bench::make_line(line, r, segment, in_runs ? &runs : nullptr);
            block += line;
        }
        if (block.size() > total - written) block.resize(total - written);
        for (std::size_t done = 0; done < block.size();) {
            const ssize_t n = ::write(1, block.data() + done, block.size() - done);
            if (n <= 0) return 1;  // the reader went away
            done += static_cast<std::size_t>(n);
        }
        written += block.size();
    }
    return 0;
}
