// How the listing is encoded, as its first bytes tell, where an editor may
// have put a byte order mark:
//   - a UTF-8 mark (EF BB BF) is dropped;
//   - a UTF-16 mark (FF FE or FE FF) or a UTF-32 one (FF FE 00 00 or
//     00 00 FE FF) means that the listing is not 8-bit text, and nothing of
//     it is read;
//   - without a mark, a first line with a NUL at every other byte is most
//     likely UTF-16 text, as iconv -t UTF-16LE writes it: the listing is
//     read as ever, since a NUL in a line has its meaning, and the program
//     warns.
// The reader tells it once, from the bytes of its first reads.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "listing_text.h"

namespace listing {

// How the input is encoded, as far as its first bytes tell.
enum class input_encoding {
    undecided,     // the bytes so far may still be the start of a mark
    text,          // 8-bit text, its first line first
    utf8_mark,     // a UTF-8 mark, which is dropped
    utf16_mark,    // a UTF-16 mark: the listing is refused
    utf32_mark,    // a UTF-32 mark: refused
    utf16le_text,  // no mark, but a first line of UTF-16 text, little-endian:
                   // read as ever, with a warning
    utf16be_text,  // the same, big-endian
};

// Whether the listing is refused, and whether it is read with a warning.
constexpr bool is_refused(input_encoding encoding) {
    return encoding == input_encoding::utf16_mark || encoding == input_encoding::utf32_mark;
}
constexpr bool looks_like_utf16(input_encoding encoding) {
    return encoding == input_encoding::utf16le_text || encoding == input_encoding::utf16be_text;
}

struct ByteOrderMark {
    std::string_view bytes;
    input_encoding encoding;
};

inline constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// The UTF-32 marks before the UTF-16 ones that begin them.
inline constexpr ByteOrderMark byte_order_marks[] = {
    {utf8_mark, input_encoding::utf8_mark},
    {std::string_view("\xFF\xFE\0\0", 4), input_encoding::utf32_mark},
    {std::string_view("\0\0\xFE\xFF", 4), input_encoding::utf32_mark},
    {"\xFF\xFE", input_encoding::utf16_mark},
    {"\xFE\xFF", input_encoding::utf16_mark},
};

// Whether the first line, as far as start holds it, looks like UTF-16
// text: of at least four bytes, a NUL at each odd place (little-endian) or
// each even one (big-endian), and a byte that is not NUL between them.
// Returns utf16le_text, utf16be_text or text.
constexpr input_encoding unmarked_encoding(std::string_view start) {
    // Not substr, whose throw the DOS build has no runtime for.
    const std::size_t lf = start.find('\n');
    const std::string_view line(start.data(), lf == std::string_view::npos ? start.size() : lf);
    if (line.size() < 4) return input_encoding::text;
    for (const std::size_t nul_place : {1, 0}) {
        bool nuls = true, text = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i % 2 == nul_place) nuls = nuls && line[i] == '\0';
            else text = text || line[i] != '\0';
        }
        if (nuls && text) return nul_place == 1 ? input_encoding::utf16le_text : input_encoding::utf16be_text;
    }
    return input_encoding::text;
}

// What the input's first bytes, start, are; ended tells whether more bytes
// may follow them. Undecided while a longer mark may still come, so that
// FF FE is not taken for UTF-16 before the bytes after it tell.
constexpr input_encoding encoding_of_input(std::string_view start, bool ended) {
    if (!ended)
        for (const ByteOrderMark& mark : byte_order_marks)
            if (mark.bytes.size() > start.size() && mark.bytes.starts_with(start)) return input_encoding::undecided;
    for (const ByteOrderMark& mark : byte_order_marks)
        if (start.starts_with(mark.bytes)) return mark.encoding;
    return unmarked_encoding(start);
}

}  // namespace listing
