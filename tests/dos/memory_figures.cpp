// memory_figures FILTER PROGRAM_END LEAST_HEAP STACK_ROOM: the memory
// figures of a DOS program, found by running its filter's real loop here
// over a heap of the size that the program has (the DOS runtime's, built
// for this machine, whose blocks are laid out as on DOS), reading 2 KiB at
// a time as the program does, on lines that begin at every place of an
// index word and end in LF and in CR LF. PROGRAM_END, LEAST_HEAP and
// STACK_ROOM are the symbols of the program's ELF file. Writes, a line
// each, as NAME=VALUE:
//   need              the least block that the program runs in
//   need_line         the longest line held in that block, wherever it
//                     begins and whatever came before it
//   line              with 64 KiB free, the longest line held wherever it
//                     begins, and line_after_longer the same after a longer
//                     line
//   line_name         (ENTRYLST) the longest segment name held beside such
//                     a line, before it
//   name_line_length  (ENTRYLST) the longest Segment line held alone, and
//                     name the name it holds
//   name_line         (ENTRYLST) the longest line before that name,
//                     wherever it begins, that leaves it held
// and for each figure the place where one more character fails, as
// FIGURE_worst=OFFSET,END (END: lf or crlf). With FOLDER, writes there the
// listings of each figure, at every place or at the worst, and of one
// character more at the worst, with what they must give (FIGURES.TXT),
// for the DOS leg (.ci/check-dos) to run under DOSBox; the documents give
// the figures. Exits 1 if a figure is not what its neighbours say it must
// be.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "listing_reader.h"
#include "read/allocator.h"
#include "platform/dos_heap.h"
#include "platform/memory_stream.h"
#include "read/index_kernels.h"

namespace {

using listing::dos::Heap;

constexpr std::size_t read_size = listing::dos_system.read_block_size;
constexpr std::size_t word = listing::word_bits;

Heap* heap;
void* reallocate(void* block, std::size_t size) { return heap->reallocate(block, size); }
void* reallocate_long_lived(void* block, std::size_t size) { return heap->reallocate_high(block, size); }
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
    listing::allocator = {reallocate, reallocate_long_lived, release};
    bool whole;
    {
        listing::MemoryInput in{listing_text};
        std::string table;
        listing::LineReader reader(listing::memory_source(in), read_size, listing::index_classes<F::phrases>(),
                                   listing::reader_blocks::one_block);
        listing::RecordWriter out(listing::memory_sink(table), false);
        F filter;
        const listing::RunResult result = listing::run_filter(reader, out, filter);
        whole = !result.out_of_memory && result.read_error == 0;
    }
    listing::allocator = usual;
    return whole;
}

// A line of length characters that gives a record, and a Segment line of
// that length in the form that the documents give, all name but its three
// first fields, as short as they can be.
std::string symbol_line(std::size_t length) {
    const std::string start = "L: procedure at 2, global entry ";
    return start + std::string(length > start.size() ? length - start.size() : 0, 'x');
}
constexpr std::string_view segment_start = "Segment 1: a, ";
constexpr std::size_t before_name = segment_start.size();
std::string segment_line(std::size_t length) {
    return std::string(segment_start) + std::string(length > before_name ? length - before_name : 0, 'N');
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

// The listings of the DOS leg: each figure's listing at every place, or at
// the worst, and one character more at the worst, with the block to run
// it in and whether it must be held (FIGURES.TXT: FILE BLOCK held|fails
// FIGURE PLACE).
struct Listings {
    std::string folder;  // empty: none are written
    std::string prefix;
    unsigned count = 0;
    std::string table;

    void write(const std::string& text, std::size_t block, bool held, const char* figure, const Place& p) {
        if (folder.empty()) return;
        char name[16];
        std::snprintf(name, sizeof name, "%sF%04u", prefix.c_str(), ++count);
        if (FILE* f = std::fopen((folder + "/" + name + ".LST").c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        } else {
            expect(false, "a listing cannot be written");
        }
        char row[160];
        std::snprintf(row, sizeof row, "%s %zu %s %s %u,%s\n", name, block, held ? "held" : "fails", figure, p.offset,
                      p.crlf ? "crlf" : "lf");
        table += row;
    }
    void finish() {
        if (folder.empty()) return;
        if (FILE* f = std::fopen((folder + "/" + prefix + "FIGURES.TXT").c_str(), "wb")) {
            std::fwrite(table.data(), 1, table.size(), f);
            std::fclose(f);
        }
    }
};

// A figure: the listing for n characters at a place, the heap it is read
// in, and the block of that heap.
struct Figure {
    const char* name;
    std::function<std::string(std::size_t, const Place&)> listing;
    std::size_t heap_size;
    std::size_t block;
};

// Finds the figure in [low, high), prints it and where one more fails, and
// writes its listings: at every place, or at the worst only.
template <listing::Filter F>
std::size_t find(const Figure& figure, std::size_t low, std::size_t high, bool every_place, Listings& out) {
    Place worst{};
    const std::size_t n = longest(low, high, [&](std::size_t k, const Place& p) {
        return held<F>(figure.listing(k, p), figure.heap_size);
    }, &worst);
    std::printf("%s=%zu\n%s_worst=%u,%s\n", figure.name, n, figure.name, worst.offset, worst.crlf ? "crlf" : "lf");
    expect(n > low, figure.name);
    for (unsigned offset = 0; offset < word; ++offset)
        for (bool crlf : {false, true})
            if (every_place || (offset == worst.offset && crlf == worst.crlf))
                out.write(figure.listing(n, {offset, crlf}), figure.block, true, figure.name, {offset, crlf});
    out.write(figure.listing(n + 1, worst), figure.block, false, figure.name, worst);
    return n;
}

template <listing::Filter F>
void figures(std::size_t program_end, std::size_t least_heap, std::size_t stack_room, bool keeps_names,
             Listings& out) {
    // The heap runs from the program's end, rounded up to its headers, to
    // the stack below the top of the block.
    const std::size_t start = (program_end + 7) / 8 * 8;
    const std::size_t need = (start + least_heap + stack_room + 15) / 16 * 16;
    const std::size_t heap_at_need = need - stack_room - start, heap_at_64k = 0x10000 - stack_room - start;
    std::printf("need=%zu\n", need);

    const auto a_line = [](std::size_t n, const Place& p) { return listing_with("", p.offset, p.crlf, symbol_line(n)); };
    // For ENTRYLST, whatever came before means after the longest name that
    // such a line holds: the reader's block may grow into that name's room
    // only while no name is there.
    const std::size_t first_line = listing::longest_line_held(listing::first_buffer_size(read_size));
    const std::string longest_name_first = keeps_names ? segment_line(first_line) + "\n" : "";
    const auto a_line_after_names = [&](std::size_t n, const Place& p) {
        return listing_with(longest_name_first, p.offset, p.crlf, symbol_line(n));
    };
    const std::size_t need_line =
        find<F>({"need_line", a_line_after_names, heap_at_need, need}, 64, 8 * read_size, true, out);
    expect(need_line == first_line, "the least heap does not hold the lines that the first buffer holds");
    // The least heap holds the longest of those lines, and for ENTRYLST a
    // segment name as long as such a line holds; a header's room less does
    // not.
    const std::string longest_need = listing_with("", word - 1, true, (keeps_names ? segment_line : symbol_line)(need_line));
    expect(held<F>(longest_need, least_heap) && !held<F>(longest_need, least_heap - 8), "the least heap is not the least");
    if (keeps_names) out.write(longest_need, need, true, "need_name", {word - 1, true});
    expect(!held<F>(longest_need, need - 16 - stack_room - start), "a block below the need holds all it must");
    out.write(longest_need, need - 16, false, "below_need", {word - 1, true});

    const std::size_t line = find<F>({"line", a_line, heap_at_64k, 0x10000}, 64, 0x10000, true, out);
    // After a longer line in the same buffer: one that begins behind the
    // first line, 32 bytes into an index word, and ends in LF.
    const auto after_longer = [line](std::size_t n, const Place& p) {
        return listing_with(symbol_line(line + 32) + "\n", p.offset, p.crlf, symbol_line(n));
    };
    expect(find<F>({"line_after_longer", after_longer, heap_at_64k, 0x10000}, 64, 0x10000, false, out) == line,
           "a longer line before the longest changes what is held");
    if (!keeps_names) return;
    // The longest name held beside the longest line, the name first.
    const std::size_t line_name = find<F>({"line_name", [line](std::size_t n, const Place& p) {
        return listing_with(segment_line(line_for_name(n)) + "\n", p.offset, p.crlf, symbol_line(line));
    }, heap_at_64k, 0x10000}, 1, line, false, out);
    const std::size_t name = name_in(find<F>({"name_line_length", [](std::size_t n, const Place& p) {
        return listing_with("", p.offset, p.crlf, segment_line(n));
    }, heap_at_64k, 0x10000}, line_for_name(1), line, false, out));
    std::printf("name=%zu\n", name);
    expect(name >= line_name, "a name is held beside the longest line that is not held alone");
    // The longest line before such a name that leaves it held, wherever it
    // begins.
    find<F>({"name_line", [name](std::size_t n, const Place& p) {
        return listing_with("", p.offset, p.crlf, symbol_line(n), segment_line(line_for_name(name)) + "\n");
    }, heap_at_64k, 0x10000}, 64, line + 1, false, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: memory_figures entrylist|cdlist PROGRAM_END LEAST_HEAP STACK_ROOM [FOLDER]\n");
        return 2;
    }
    const std::string filter = argv[1];
    const std::size_t program_end = std::strtoul(argv[2], nullptr, 0);
    const std::size_t least = std::strtoul(argv[3], nullptr, 0), stack = std::strtoul(argv[4], nullptr, 0);
    Listings out;
    if (argc == 6) {
        out.folder = argv[5];
        out.prefix = filter == "entrylist" ? "E" : "C";
    }
    if (filter == "entrylist")
        figures<entrylist::EntryFilter>(program_end, least, stack, true, out);
    else
        figures<cdlist::CodeDataFilter>(program_end, least, stack, false, out);
    out.finish();
    return failures;
}
