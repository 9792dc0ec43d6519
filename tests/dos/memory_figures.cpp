// memory_figures FILTER PROGRAM_END LEAST_HEAP STACK_ROOM: the memory
// figures of a DOS program, found by running its filter's real loop here
// over a heap of the size that the program has (the DOS runtime's, built
// for this machine, whose blocks are laid out as on DOS), reading 2 KiB at
// a time as the program does, on lines that begin at every place of an
// index word and end in LF and in CR LF. PROGRAM_END, LEAST_HEAP and
// STACK_ROOM are the symbols of the program's ELF file. Writes, a line
// each, as NAME=VALUE:
//   need        the least block that the program runs in
//   need_line   the longest line held in that block, wherever it begins
//   line        with 64 KiB free, the longest line held wherever it begins
//   line_name   (ENTRYLST) the longest segment name held beside such a line
//   name        (ENTRYLST) the longest segment name held alone
//   name_line   (ENTRYLST) the longest line before it, wherever it begins,
//               that leaves it held
// and for each figure the place where one more character fails, as
// FIGURE_worst=OFFSET,END (END: lf or crlf). A helper of the DOS leg
// (.ci/check-dos), which runs the worst of each under DOSBox; the
// documents give the figures. Exits 1 if a figure is not what its
// neighbours say it must be.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "listing_reader.h"
#include "platform/dos_runtime.h"
#include "platform/memory_stream.h"

namespace {

using listing::dos::Heap;

constexpr std::size_t read_size = listing::dos_system.read_block_size;
constexpr std::size_t word = listing::word_bits;

Heap* heap;
void* reallocate(void* block, std::size_t size) { return heap->reallocate(block, size); }
void* reallocate_kept(void* block, std::size_t size) { return heap->reallocate_high(block, size); }
void release(void* block) { heap->release(block); }

// Whether the filter reads the listing whole in a heap of heap_size bytes.
template <listing::Filter F>
bool held(const std::string& listing_text, std::size_t heap_size) {
    std::vector<char> region(heap_size + 8);
    char* const begin = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(region.data()) + 7) & ~std::uintptr_t{7});
    Heap h{};
    h.set_region(begin, begin + heap_size);
    heap = &h;
    const listing::Allocator usual = listing::allocator;
    listing::allocator = {reallocate, reallocate_kept, release};
    bool whole;
    {
        listing::MemoryInput in{listing_text};
        std::string table;
        listing::LineReader reader(listing::memory_source(in), read_size, listing::reader_blocks::one_in_all);
        listing::RecordWriter out(listing::string_sink(table), false);
        F filter;
        const listing::RunResult result = listing::run_filter(reader, out, filter);
        whole = !result.out_of_memory && result.read_error == 0;
    }
    listing::allocator = usual;
    return whole;
}

// A line of length characters that gives a record, and a Segment line of
// that length, all name but its three first fields, as short as they can
// be.
std::string symbol_line(std::size_t length) {
    const std::string start = "L: procedure at 2, global entry ";
    return start + std::string(length > start.size() ? length - start.size() : 0, 'x');
}
constexpr std::size_t before_name = std::string_view("Segment 1 a ").size();
std::string segment_line(std::size_t length) {
    return "Segment 1 a " + std::string(length > before_name ? length - before_name : 0, 'N');
}
// The name in segment_line(length), and the length for a name.
std::size_t name_in(std::size_t length) { return length - before_name; }
std::size_t line_for_name(std::size_t name) { return name + before_name; }

// The listing: a Segment line, what comes before, a filler line so that the
// line begins offset bytes into an index word, the line and its end, what
// comes after, and a record.
std::string listing_with(const std::string& before, unsigned offset, bool crlf, const std::string& line,
                         const std::string& after = "") {
    std::string text = "Segment 1: a, CODE  type public\n" + before;
    const std::size_t pad = (offset + word - text.size() % word) % word;
    text += std::string(pad == 0 ? word - 1 : pad - 1, 'f') + "\n";
    return text + line + (crlf ? "\r\n" : "\n") + after + "B: procedure at 3, global entry\n";
}

struct Place {
    unsigned offset;
    bool crlf;
};

// Whether make(n) is held at every place, and the first place where not.
bool held_everywhere(const std::function<bool(const Place&)>& held_at, Place* worst) {
    for (unsigned offset = 0; offset < word; ++offset)
        for (bool crlf : {false, true})
            if (!held_at({offset, crlf})) {
                if (worst) *worst = {offset, crlf};
                return false;
            }
    return true;
}

// The greatest n in [low, high) held everywhere, low being held, and where
// n + 1 fails. Held lengths are not assumed to be a range: the figure is
// checked from every side.
std::size_t longest(std::size_t low, std::size_t high, const std::function<bool(std::size_t, const Place&)>& held_at,
                    Place* worst) {
    const auto everywhere = [&](std::size_t n, Place* where) {
        return held_everywhere([&](const Place& p) { return held_at(n, p); }, where);
    };
    if (!everywhere(low, nullptr)) return 0;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (everywhere(middle, nullptr) ? low : high) = middle;
    }
    everywhere(low + 1, worst);
    return low;
}

int failures = 0;
void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "memory_figures: %s\n", what);
        failures = 1;
    }
}

void print(const char* figure, std::size_t value, const Place& worst) {
    std::printf("%s=%zu\n%s_worst=%u,%s\n", figure, value, figure, worst.offset, worst.crlf ? "crlf" : "lf");
}

template <listing::Filter F>
void figures(std::size_t program_end, std::size_t least_heap, std::size_t stack_room, bool keeps_names) {
    // The heap runs from the program's end, rounded up to its headers, to
    // the stack below the top of the block.
    const std::size_t start = (program_end + 7) / 8 * 8;
    const std::size_t need = (start + least_heap + stack_room + 15) / 16 * 16;
    const std::size_t heap_at_need = need - stack_room - start, heap_at_64k = 0x10000 - stack_room - start;
    std::printf("need=%zu\n", need);

    Place worst{};
    const auto line_at = [](std::size_t heap_size, const std::string& before) {
        return [heap_size, before](std::size_t n, const Place& p) {
            return held<F>(listing_with(before, p.offset, p.crlf, symbol_line(n)), heap_size);
        };
    };
    const std::size_t need_line = longest(64, 8 * read_size, line_at(heap_at_need, ""), &worst);
    print("need_line", need_line, worst);
    expect(need_line == listing::longest_line_held(listing::first_buffer_size(read_size)),
           "the least heap does not hold the lines that the first buffer holds");
    // The least heap holds the longest of those lines, and for ENTRYLST a
    // segment name as long; a header's room less does not.
    const std::string longest_need = listing_with("", word - 1, true, (keeps_names ? segment_line : symbol_line)(need_line));
    expect(held<F>(longest_need, least_heap) && !held<F>(longest_need, least_heap - 8), "the least heap is not the least");
    if (keeps_names) {
        const bool name_held = held_everywhere(
            [&](const Place& p) { return held<F>(listing_with("", p.offset, p.crlf, segment_line(need_line)), heap_at_need); },
            nullptr);
        expect(name_held, "the least heap does not hold the names in the lines it holds");
    }

    const std::size_t line = longest(64, 0x10000, line_at(heap_at_64k, ""), &worst);
    print("line", line, worst);
    if (!keeps_names) return;
    // The longest name held beside the longest line, the name first.
    const std::size_t line_name =
        longest(1, line, [&](std::size_t n, const Place& p) {
            return held<F>(listing_with(segment_line(line_for_name(n)) + "\n", p.offset, p.crlf, symbol_line(line)),
                           heap_at_64k);
        }, &worst);
    print("line_name", line_name, worst);
    const std::size_t name = name_in(longest(line_for_name(1), line, [&](std::size_t n, const Place& p) {
        return held<F>(listing_with("", p.offset, p.crlf, segment_line(n)), heap_at_64k);
    }, &worst));
    print("name", name, worst);
    expect(name >= line_name, "a name is held beside the longest line that is not held alone");
    // The longest line before such a name that leaves it held, wherever it
    // begins.
    const std::size_t name_line = longest(64, line + 1, [&](std::size_t n, const Place& p) {
        return held<F>(listing_with("", p.offset, p.crlf, symbol_line(n), segment_line(line_for_name(name)) + "\n"),
                       heap_at_64k);
    }, &worst);
    print("name_line", name_line, worst);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: memory_figures entrylist|cdlist PROGRAM_END LEAST_HEAP STACK_ROOM\n");
        return 2;
    }
    const std::string filter = argv[1];
    const std::size_t program_end = std::strtoul(argv[2], nullptr, 0);
    const std::size_t least = std::strtoul(argv[3], nullptr, 0), stack = std::strtoul(argv[4], nullptr, 0);
    if (filter == "entrylist")
        figures<entrylist::EntryFilter>(program_end, least, stack, true);
    else
        figures<cdlist::CodeDataFilter>(program_end, least, stack, false);
    return failures;
}
