// generate_listing MIB: writes MIB mebibytes of a realistic symbol listing
// to standard output, the same bytes on every run. About 2% Segment lines
// (public, resource, lmem and other types), 1% protocol lines, the rest
// symbol lines of 20 to 60 characters: procedures, classes and variables
// about 2:1:1, "global entry" on about 40% of them. CRLF line ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "listing_generator.h"

using bench::Random;


int main(int argc, char** argv) {
    if (argc != 2 || std::atol(argv[1]) <= 0) {
        std::fputs("usage: generate_listing MIB\n", stderr);
        return 2;
    }
    const std::uint64_t total = static_cast<std::uint64_t>(std::atol(argv[1])) << 20;
    Random r;
    unsigned segment = 0;
    std::string line, block;
    std::uint64_t written = 0;
    while (written < total) {
        block.clear();
        while (block.size() < (1u << 16)) {
            bench::make_line(line, r, segment);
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
