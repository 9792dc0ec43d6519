// Random listings, dense in what the reader must get right: CR LF and lone
// CRs, NULs, a Ctrl-Z, byte order marks, lines longer than 255 bytes,
// phrases and near misses, and numbers of every form. The same listings
// for the same seed. make_listings writes them for the DOS run, and the
// benchmark's random shape is made of their lines.
#pragma once

#include <cstdio>
#include <string>

#include "random.h"

namespace testing_support {
namespace random_listing {

inline const char* const names[] = {"Init", "Draw", "x", "Heap_Start", "a1", "Segment", "protocol", "Clip"};
inline const char* const kinds[] = {"procedure at ", "class at ", "variable at ", "procedure  at ", "Procedure at ",
                             "variable at", "class at  "};
inline const char* const types[] = {"type public", "type resource", "type lmem", "type fixed", "type Public",
                             "type publicity", "typelmem"};
inline const char* const numbers[] = {"1A0", "0x1f", "ffff", "1000F", "-1", "80000000", "-80000000", "zz", "0xg",
                               "  +12", "0X00FF", "FFFF1234", "7", "123456789ABC", "-0x10", ""};
inline const char* const separators[] = {" ", "\t", ":", ": ", "\r", ",", "  "};

template <std::size_t N>
inline const char* pick(Random& r, const char* const (&list)[N]) {
    return list[r.next(N)];
}

inline std::string symbol_line(Random& r) {
    std::string line;
    if (r.next(6) == 0) line += pick(r, separators);
    line += pick(r, names);
    line += pick(r, separators);
    const unsigned phrases = r.next(3);
    for (unsigned i = 0; i < phrases; ++i) {
        line += pick(r, kinds);
        line += pick(r, numbers);
        if (r.next(2) == 0) line += ", ";
    }
    if (r.next(3) == 0) line += r.next(4) == 0 ? "\tglobal entry" : "global entry";
    return line;
}

inline std::string listing_line(Random& r) {
    switch (r.next(10)) {
    case 0:
    case 1: {
        std::string line = "Segment " + std::to_string(r.next(100));
        const unsigned fields = r.next(4);
        for (unsigned i = 0; i < fields; ++i) line += std::string(pick(r, separators)) + pick(r, names);
        if (r.next(3) != 0) line += std::string("  ") + pick(r, types);
        return line;
    }
    case 2:
        return "protocol: " + std::to_string(r.next(10)) + "." + std::to_string(r.next(10));
    case 3:
        // Longer than a 255-byte chunk, and than a read of some sizes.
        return symbol_line(r) + std::string(200 + r.next(1800), static_cast<char>('a' + r.next(26))) +
               symbol_line(r);
    default:
        return symbol_line(r);
    }
}

// A listing line, now and then with a NUL, a lone CR or, with ctrl_z, a
// Ctrl-Z in it, without its line end.
inline std::string marked_line(Random& r, bool ctrl_z) {
    std::string line = listing_line(r);
    switch (r.next(40)) {
    case 0:
        line.insert(r.next(static_cast<unsigned>(line.size()) + 1), 1, '\0');
        break;
    case 1:
        if (ctrl_z) line.insert(r.next(static_cast<unsigned>(line.size()) + 1), 1, '\x1A');
        break;
    case 2:
        line += '\r';
        break;
    default:
        break;
    }
    return line;
}

}  // namespace random_listing

// A random listing of up to 60 lines, CR LF or LF, perhaps behind a byte
// order mark.
inline std::string listing(Random& r) {
    std::string text;
    switch (r.next(12)) {
    case 0:
        text += "\xEF\xBB\xBF";
        break;
    case 1:
        text += r.next(2) == 0 ? "\xFF\xFE" : "\xFE\xFF";
        break;
    default:
        break;
    }
    const unsigned lines = r.next(60);
    const bool crlf = r.next(2) == 0;
    for (unsigned i = 0; i < lines; ++i) {
        text += random_listing::marked_line(r, true);
        if (i + 1 < lines || r.next(4) != 0) text += crlf ? "\r\n" : "\n";
    }
    return text;
}

}  // namespace testing_support
