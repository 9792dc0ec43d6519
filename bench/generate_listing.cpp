// generate_listing SIZE [SHAPE]: writes SIZE bytes (a number with K, M or
// G for KiB, MiB or GiB; MiB without) of a symbol listing to standard
// output, the same bytes on every run. Of the mixed shape, the default:
// about 2% Segment lines (public, resource, lmem and other types), 1%
// protocol lines, the rest symbol lines of 18 to 56 characters before their
// CR LF: procedures, classes and variables about 2:1:1, "global entry" on
// about 40% of them, each line's kind drawn anew. The other shapes:
//   runs               the symbol lines in runs of 10 to 100 of one kind, as
//                      a linker writes them
//   long-names         symbol names of 4 to 8 words
//   tab                a tab after each symbol name's colon
//   long-descriptions  descriptions of about 120 bytes of many words, the
//                      phrase anywhere in them
//   random             the lines of the tests' random listings, NULs and
//                      lone CRs among them, but no Ctrl-Z
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "listing_generator.h"
#include "random_listing.h"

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
    const struct {
        const char* name;
        bench::shape form;
    } shapes[] = {{"mixed", bench::shape::mixed},
                  {"runs", bench::shape::runs},
                  {"long-names", bench::shape::long_names},
                  {"tab", bench::shape::tab},
                  {"long-descriptions", bench::shape::long_descriptions},
                  {"random", bench::shape::random}};
    bench::shape form = bench::shape::mixed;
    bool known = argc == 2;
    for (const auto& s : shapes)
        if (argc == 3 && std::strcmp(argv[2], s.name) == 0) {
            form = s.form;
            known = true;
        }
    const std::uint64_t total = known ? parse_size(argv[1]) : 0;
    if (total == 0) {
        std::fputs("usage: generate_listing SIZE [mixed|runs|long-names|tab|long-descriptions|random]\n"
                   "       (SIZE such as 20K, 256M, 1G)\n",
                   stderr);
        return 2;
    }
    Random r;
    testing_support::Random random_lines(2026);
    bench::Runs runs;
    unsigned segment = 0;
    std::string line, block;
    std::uint64_t written = 0;
    while (written < total) {
        block.clear();
        while (block.size() < (1u << 16)) {
            if (form == bench::shape::random) {
                line = testing_support::random_listing::marked_line(random_lines, false) + "\r\n";
            } else {
                bench::make_line(line, r, segment, form == bench::shape::runs ? &runs : nullptr, form);
            }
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
