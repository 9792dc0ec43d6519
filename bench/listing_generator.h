// The deterministic listing generator behind generate_listing and the
// per-line microbenchmark: the same lines, in the same order, on every run.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// xorshift64*: small, fast, and the same everywhere.
struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    unsigned below(unsigned n) { return static_cast<unsigned>((next() >> 33) % n); }
};

inline const char* const words[] = {"Draw", "Text", "Line", "Clip", "Rect", "Window", "Font", "Heap", "Init",
                             "Free", "Alloc", "Menu", "Item", "Gadget", "Event", "Queue", "Timer", "Sound",
                             "File", "Path", "Buffer", "Cursor", "Region", "Bitmap", "Color", "Table"};
inline const char* const segment_types[] = {"type public", "type resource", "type lmem", "type fixed", "type shared",
                                     "type public", "type resource", "type lmem"};

// The shapes of listing that the filters are timed on: the mixed listing,
// whose lines are of kinds drawn anew for each; the same with symbol lines
// in runs of one kind; long symbol names (4 to 8 words); a tab after each
// name's colon; long descriptions (about 120 bytes of many words, the
// phrase anywhere in them); and the lines of the tests' random listings.
enum class shape { mixed, runs, long_names, tab, long_descriptions, random };

inline void append_name(std::string& line, Random& r, unsigned least_parts = 1, unsigned more_parts = 3) {
    const unsigned parts = least_parts + r.below(more_parts);
    for (unsigned i = 0; i < parts; ++i) line += words[r.below(sizeof words / sizeof *words)];
    line += std::to_string(r.below(1000));
}

inline void append_hex(std::string& line, Random& r, bool prefix) {
    static const char digits[] = "0123456789ABCDEF";
    if (prefix) line += "0x";
    const unsigned count = 1 + r.below(4);
    for (unsigned i = 0; i < count; ++i) line += digits[r.below(16)];
}

// For a listing whose symbol lines come in runs of one kind, as a linker
// writes them: the kind of the current run, and the lines left in it.
struct Runs {
    unsigned kind = 0;
    bool global = false;
    unsigned left = 0;
};

// Words of no phrase, lower-case, for long descriptions.
inline void append_words(std::string& line, Random& r, std::size_t until) {
    while (line.size() < until) {
        line += ' ';
        const char* word = words[r.below(sizeof words / sizeof *words)];
        line += static_cast<char>(word[0] - 'A' + 'a');
        line += word + 1;
    }
}

// One listing line with its CRLF; segment counts the Segment lines made.
// With runs, a symbol line is of the run's kind, and a run is 10 to 100
// lines long; long_names, tab and long_descriptions change the symbol
// lines as their shapes say.
inline void make_line(std::string& line, Random& r, unsigned& segment, Runs* runs = nullptr,
                      shape form = shape::mixed) {
    line.clear();
    const unsigned pick = r.below(100);
    if (pick < 2) {
        ++segment;
        line += "Segment " + std::to_string(segment) + ": seg" + std::to_string(segment) + ", ";
        append_name(line, r);
        line += "  ";
        line += segment_types[r.below(sizeof segment_types / sizeof *segment_types)];
    } else if (pick < 3) {
        line += "protocol: " + std::to_string(1 + r.below(9)) + "." + std::to_string(r.below(20));
    } else {
        if (form == shape::long_names)
            append_name(line, r, 4, 5);
        else
            append_name(line, r);
        line += form == shape::tab ? ":\t" : ": ";
        const std::size_t description = line.size();
        if (form == shape::long_descriptions) {
            append_words(line, r, description + r.below(60));
            if (line.size() > description) line += ' ';
        }
        if (runs != nullptr && runs->left == 0) {
            runs->kind = r.below(4);
            runs->global = r.below(10) < 4;
            runs->left = 10 + r.below(91);
        }
        const unsigned kind = runs != nullptr ? runs->kind : r.below(4);
        line += kind < 2 ? "procedure at " : kind == 2 ? "class at " : "variable at ";
        append_hex(line, r, r.below(8) == 0);
        if (runs != nullptr ? runs->global : r.below(10) < 4) line += ", global entry";
        if (form == shape::long_descriptions) append_words(line, r, description + 120);
        if (runs != nullptr) --runs->left;
    }
    line += "\r\n";
}


}  // namespace bench
