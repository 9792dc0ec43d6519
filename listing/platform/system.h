// What sets the systems apart, one table a system: how an output line ends,
// how much is read and written at a time, what the programs are called and
// how a user asks them for help, how wide a message may be, and what the
// messages tell a user to type. platform.h says which table this build
// runs by; the tests run the command line and the messages by each.
#pragma once

#include <cstddef>
#include <string_view>

namespace listing {

// How the system's shell takes a file name with a blank or a character of
// its own in it.
enum class shell_quoting {
    posix,    // in single quotes, a quote itself as '\''
    windows,  // in double quotes, which no file name holds
    none,     // DOS: no file name holds a blank or such a character
};

struct System {
    // Every output line ends in this.
    std::string_view line_end;
    // The most that one read asks for, and the output that the writer
    // gathers before it writes.
    std::size_t read_block_size;
    std::size_t output_buffer_size;
    // Memory is as tight as in the 64 KiB of an MS-DOS program: the reader
    // keeps its buffer and index in one block (read/reader_memory.h).
    bool memory_is_tight;

    // The programs go by their 8.3 names (ProgramText::dos_name).
    bool short_names;
    std::string_view program_suffix;
    // Where --help says the full documentation is: a text page beside the
    // program with this suffix, or, when it is empty, the manual page.
    std::string_view text_page_suffix;

    // The command line: the usage's forms of help, and the help's lines on
    // them; whether /? asks for help; whether every argument that begins
    // with "/" is a switch (/H and /HELP then ask for help too); whether
    // --help and --version count in any case; how a file name is quoted.
    std::string_view help_forms;
    std::string_view help_options;
    bool slash_question_is_help;
    bool slash_starts_a_switch;
    bool options_in_any_case;
    shell_quoting quoting;

    // Messages: lines of at most this many characters, broken at blanks (0:
    // a message is one line); the keys that end a listing typed at the
    // console; and how to make 8-bit text of a UTF-16 or UTF-32 listing.
    std::size_t message_width;
    std::string_view end_of_typed_input;
    std::string_view utf16_conversion;
    std::string_view utf32_conversion;
    std::string_view utf16le_conversion;
    std::string_view utf16be_conversion;
};

inline constexpr System posix_system{
    .line_end = "\n",
    .read_block_size = 64 * 1024,
    .output_buffer_size = 64 * 1024,
    .memory_is_tight = false,
    .short_names = false,
    .program_suffix = "",
    .text_page_suffix = "",
    .help_forms = "--help",
    .help_options = "      --help     show this help and exit\n"
                    "      --version  show the version and exit\n",
    .slash_question_is_help = false,
    .slash_starts_a_switch = false,
    .options_in_any_case = false,
    .quoting = shell_quoting::posix,
    .message_width = 0,
    .end_of_typed_input = "Ctrl-D",
    .utf16_conversion = "iconv -f UTF-16 -t UTF-8",
    .utf32_conversion = "iconv -f UTF-32 -t UTF-8",
    .utf16le_conversion = "iconv -f UTF-16LE -t UTF-8",
    .utf16be_conversion = "iconv -f UTF-16BE -t UTF-8",
};

// Windows's own cmd and PowerShell make the conversions; Wine's type copies
// the bytes unchanged.
inline constexpr System windows_system{
    .line_end = "\r\n",
    .read_block_size = 64 * 1024,
    .output_buffer_size = 64 * 1024,
    .memory_is_tight = false,
    .short_names = false,
    .program_suffix = ".exe",
    .text_page_suffix = ".txt",
    .help_forms = "/? | --help",
    .help_options = "  /?, --help     show this help and exit\n"
                    "      --version  show the version and exit\n",
    .slash_question_is_help = true,
    .slash_starts_a_switch = false,
    .options_in_any_case = false,
    .quoting = shell_quoting::windows,
    .message_width = 0,
    .end_of_typed_input = "Ctrl-Z and Enter",
    .utf16_conversion = "in Windows's cmd: type LISTING > NEW",
    .utf32_conversion = "in PowerShell: Get-Content -Encoding UTF32 LISTING | Set-Content -Encoding UTF8 NEW",
    .utf16le_conversion = "in PowerShell: Get-Content -Encoding Unicode LISTING | Set-Content -Encoding UTF8 NEW",
    .utf16be_conversion =
        "in PowerShell: Get-Content -Encoding BigEndianUnicode LISTING | Set-Content -Encoding UTF8 NEW",
};

// On MS-DOS the code, the data, the stack and the heap of a .COM program
// share 64 KiB, and a screen has 80 columns. DOS has no tool that converts
// UTF-16 text.
inline constexpr System dos_system{
    .line_end = "\r\n",
    .read_block_size = 2 * 1024,
    .output_buffer_size = 1024,
    .memory_is_tight = true,
    .short_names = true,
    .program_suffix = ".COM",
    .text_page_suffix = ".TXT",
    .help_forms = "/?",
    .help_options = "  /?         show this help and exit\n"
                    "  --version  show the version and exit\n",
    .slash_question_is_help = true,
    .slash_starts_a_switch = true,
    .options_in_any_case = true,
    .quoting = shell_quoting::none,
    .message_width = 79,
    .end_of_typed_input = "Ctrl-Z and Enter",
    .utf16_conversion = "on the system that wrote it",
    .utf32_conversion = "on the system that wrote it",
    .utf16le_conversion = "on the system that wrote it",
    .utf16be_conversion = "on the system that wrote it",
};

}  // namespace listing
