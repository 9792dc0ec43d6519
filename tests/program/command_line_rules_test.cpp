// The command line and the messages by each system's rules, run here for
// every system: which arguments ask for help or the version, what the help
// says, what is said of ignored arguments, and how a message is set in
// lines on a screen of 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_stream.h"
#include "program/command_line.h"
#include "program/command_line_steps.h"
#include "program/message.h"

using namespace listing;

namespace {

const ProgramText program{"entrylist", "ENTRYLST", "Write the entries.\nOf the listing.\n"};

// argv of the arguments, behind a program name.
struct Arguments {
    explicit Arguments(std::vector<std::string> given) : texts(std::move(given)) {
        pointers.push_back(name);
        for (std::string& text : texts) pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(pointers.size()) - 1; }
    char** argv() { return pointers.data(); }

    char name[10] = "entrylist";
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

template <const System& system>
command command_of(std::vector<std::string> arguments) {
    Arguments a(std::move(arguments));
    return read_command_line<system>(a.argc(), a.argv());
}

// The message's lines, with "\n" for the system's line end.
template <const System& system>
std::string said(std::vector<std::string> arguments, ArgumentFacts facts) {
    Arguments a(std::move(arguments));
    Message message(system, program.command(system));
    if (!describe_ignored_arguments<system>(message, program, a.argc(), a.argv(), facts)) return "";
    std::string lines(message.lines());
    std::string plain;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!(lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n')) plain += lines[i];
    return plain;
}

}  // namespace

TEST(CommandLineRules, WhatAsksForHelpOrTheVersionOnEachSystem) {
    const struct {
        const char* argument;
        command posix, windows, dos;
    } cases[] = {
        {"--help", command::show_help, command::show_help, command::show_help},
        {"--version", command::show_version, command::show_version, command::show_version},
        {"--HELP", command::run_filter, command::run_filter, command::show_help},
        {"--Version", command::run_filter, command::run_filter, command::show_version},
        {"/?", command::run_filter, command::show_help, command::show_help},
        {"/h", command::run_filter, command::run_filter, command::show_help},
        {"/H", command::run_filter, command::run_filter, command::show_help},
        {"/help", command::run_filter, command::run_filter, command::show_help},
        {"/HeLp", command::run_filter, command::run_filter, command::show_help},
        {"/", command::run_filter, command::run_filter, command::run_filter},
        {"/HE", command::run_filter, command::run_filter, command::run_filter},
        {"/HOLD", command::run_filter, command::run_filter, command::run_filter},
        {"/HELPME", command::run_filter, command::run_filter, command::run_filter},
        {"/VERBOSE", command::run_filter, command::run_filter, command::run_filter},
        {"-h", command::run_filter, command::run_filter, command::run_filter},
        {"--help=x", command::run_filter, command::run_filter, command::run_filter},
        {"--versio", command::run_filter, command::run_filter, command::run_filter},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(command_of<posix_system>({c.argument}), c.posix) << c.argument;
        EXPECT_EQ(command_of<windows_system>({c.argument}), c.windows) << c.argument;
        EXPECT_EQ(command_of<dos_system>({c.argument}), c.dos) << c.argument;
    }
    // Only as the only argument.
    EXPECT_EQ(command_of<posix_system>({"--help", "x"}), command::run_filter);
    EXPECT_EQ(command_of<dos_system>({"/?", "/?"}), command::run_filter);
    EXPECT_EQ(command_of<posix_system>({}), command::run_filter);
}

TEST(CommandLineRules, TheHelpOfEachSystemNamesItsFormsAndItsDocumentation) {
    const auto help_of = [](void (*write)(RecordWriter&, const ProgramText&)) {
        std::string out;
        RecordWriter w(memory_sink(out), false);
        write(w, program);
        w.flush();
        std::string plain;
        for (char c : out)
            if (c != '\r') plain += c;
        return plain;
    };
    const std::string summary = "\nWrite the entries.\nOf the listing.\n\n";
    const std::string posix = help_of(write_help<posix_system>);
    const std::string windows = help_of(write_help<windows_system>);
    const std::string dos = help_of(write_help<dos_system>);
    EXPECT_TRUE(posix.starts_with("Usage: entrylist < LISTING > TABLE\n  or: entrylist --help | --version" + summary))
        << posix;
    EXPECT_TRUE(posix.ends_with("\nFull documentation: man entrylist\n")) << posix;
    EXPECT_TRUE(windows.starts_with("Usage: entrylist < LISTING > TABLE\n  or: entrylist /? | --help | --version" +
                                    summary))
        << windows;
    EXPECT_NE(windows.find("\n  /?, --help     show this help and exit\n"), std::string::npos) << windows;
    EXPECT_TRUE(windows.ends_with("\nFull documentation: entrylist.txt, beside entrylist.exe\n")) << windows;
    EXPECT_TRUE(dos.starts_with("Usage: ENTRYLST < LISTING > TABLE\n  or: ENTRYLST /? | --version" + summary)) << dos;
    EXPECT_NE(dos.find("\n  /?         show this help and exit\n"), std::string::npos) << dos;
    EXPECT_TRUE(dos.ends_with("\nFull documentation: ENTRYLST.TXT, beside ENTRYLST.COM\n")) << dos;
    EXPECT_NE(posix.find("\nExit status: 0 when"), std::string::npos);
}

TEST(CommandLineRules, IgnoredArgumentsAndTheFormThatReadsAFile) {
    const std::string ignored = ": arguments ignored; the listing is read from standard input";
    const ArgumentFacts file{true, false}, no_file{false, false};
    EXPECT_EQ(said<posix_system>({}, file), "");
    // The form only for a lone argument that names a file, quoted as the
    // system's shell needs it.
    EXPECT_EQ(said<posix_system>({"a.lst"}, file), "entrylist" + ignored + ": entrylist < a.lst\n");
    EXPECT_EQ(said<posix_system>({"a.lst"}, no_file), "entrylist" + ignored + "\n");
    EXPECT_EQ(said<posix_system>({"a.lst", "b.lst"}, file), "entrylist" + ignored + "\n");
    // A file whose name begins with "-" is read by the form as well, unquoted.
    EXPECT_EQ(said<posix_system>({"-x.lst"}, file), "entrylist" + ignored + ": entrylist < -x.lst\n");
    EXPECT_EQ(said<windows_system>({"-x.lst"}, file), "entrylist" + ignored + ": entrylist < -x.lst\n");
    EXPECT_EQ(said<dos_system>({"-X.LST"}, file), "ENTRYLST" + ignored + ":\nENTRYLST < -X.LST\n");
    EXPECT_EQ(said<posix_system>({"/abs/path.lst"}, file), "entrylist" + ignored + ": entrylist < /abs/path.lst\n");
    EXPECT_EQ(said<posix_system>({"a b.lst"}, file), "entrylist" + ignored + ": entrylist < 'a b.lst'\n");
    EXPECT_EQ(said<posix_system>({"it's $x"}, file), "entrylist" + ignored + ": entrylist < 'it'\\''s $x'\n");
    EXPECT_EQ(said<windows_system>({"a b.lst"}, file), "entrylist" + ignored + ": entrylist < \"a b.lst\"\n");
    EXPECT_EQ(said<windows_system>({"C:\\lists\\a&b.lst"}, file),
              "entrylist" + ignored + ": entrylist < \"C:\\lists\\a&b.lst\"\n");
    EXPECT_EQ(said<windows_system>({"C:\\a.lst"}, file), "entrylist" + ignored + ": entrylist < C:\\a.lst\n");
    // cmd expands %PATH% inside quotes too: no form would name the file.
    EXPECT_EQ(said<windows_system>({"a%PATH%b.lst"}, file), "entrylist" + ignored + "\n");
    EXPECT_EQ(said<windows_system>({"100%.lst"}, file), "entrylist" + ignored + "\n");
    EXPECT_EQ(said<posix_system>({"a%PATH%b.lst"}, file), "entrylist" + ignored + ": entrylist < a%PATH%b.lst\n");
    EXPECT_EQ(said<dos_system>({"A.LST"}, file), "ENTRYLST" + ignored + ":\nENTRYLST < A.LST\n");
    // On DOS an argument that begins with "/" is a switch, never a file.
    EXPECT_EQ(said<dos_system>({"/X"}, file), "ENTRYLST" + ignored + "\n");
    EXPECT_EQ(said<posix_system>({"/X"}, file), "entrylist" + ignored + ": entrylist < /X\n");
    // The edges of the characters that a POSIX shell takes unquoted.
    for (const char* name : {"A.lst", "Z.lst", "a.lst", "z.lst", "v0.lst", "v9.lst", "_-+,:=@%./x.lst"})
        EXPECT_EQ(said<posix_system>({name}, file), "entrylist" + ignored + ": entrylist < " + name + "\n") << name;
    for (const char* name : {"[.lst", "`.lst", "{.lst", "@[.lst", "v!.lst", "a*.lst", "~x.lst"})
        EXPECT_EQ(said<posix_system>({name}, file), "entrylist" + ignored + ": entrylist < '" + name + "'\n") << name;
    // A message holds 512 characters: a form that ends there is given whole;
    // one character more, and it is left out, not cut.
    const std::string start = "entrylist" + ignored + ": entrylist < ";
    const std::string fits(512 - start.size(), 'n'), too_long(512 - start.size() + 1, 'n');
    EXPECT_EQ(said<posix_system>({fits}, file), start + fits + "\n");
    EXPECT_EQ(said<posix_system>({too_long}, file), "entrylist" + ignored + "\n");
}

TEST(CommandLineRules, AtTheConsoleTheMessageSaysHowToEndTheListing) {
    const std::string ignored = ": arguments ignored; the listing is read from standard input";
    EXPECT_EQ(said<posix_system>({"a.lst"}, {true, true}),
              "entrylist" + ignored + ": entrylist < a.lst; it is read from the keyboard now: end it with Ctrl-D\n");
    EXPECT_EQ(said<windows_system>({"x", "y"}, {false, true}),
              "entrylist" + ignored + "; it is read from the keyboard now: end it with Ctrl-Z and Enter\n");
    // On DOS in lines of at most 79 columns, the form on one line.
    EXPECT_EQ(said<dos_system>({"PROGRAM.LST"}, {true, true}),
              "ENTRYLST" + ignored + ":\nENTRYLST < PROGRAM.LST; it is read from the keyboard now: end it with\n"
              "Ctrl-Z and Enter\n");
}

TEST(Message, LinesOfAtMost79ColumnsBrokenAtBlanksOnDos) {
    const struct {
        std::string text;
        std::string posix, dos;
    } cases[] = {
        {"short", "x: short\n", "x: short\n"},
        // Exactly 79 columns, and one more.
        {std::string(76, 'a'), "x: " + std::string(76, 'a') + "\n", "x: " + std::string(76, 'a') + "\n"},
        {"b " + std::string(75, 'a'), "x: b " + std::string(75, 'a') + "\n", "x: b\n" + std::string(75, 'a') + "\n"},
        // A word wider than a line is broken where the line is full.
        {std::string(100, 'w'), "x: " + std::string(100, 'w') + "\n",
         "x:\n" + std::string(79, 'w') + "\n" + std::string(21, 'w') + "\n"},
        {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen",
         "x: one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen\n",
         "x: one two three four five six seven eight nine ten eleven twelve thirteen\nfourteen fifteen\n"},
    };
    for (const auto& c : cases) {
        Message posix(posix_system, "x"), dos(dos_system, "x");
        posix.add(c.text);
        dos.add(c.text);
        EXPECT_EQ(std::string(posix.lines()), c.posix);
        std::string lines(dos.lines());
        std::string plain;
        for (char ch : lines)
            if (ch != '\r') plain += ch;
        EXPECT_EQ(plain, c.dos);
        EXPECT_EQ(lines.find("\n"), lines.find("\r\n") + 1) << "CR LF line ends on DOS";
    }
    // A whole piece goes to the next line rather than being broken, and is
    // broken only when it is wider than a line.
    Message whole(dos_system, "x");
    whole.add(std::string(60, 'a') + " ");
    whole.begin_whole_piece();
    whole.add("ENTRYLST < FILE.LST");
    whole.end_whole_piece();
    EXPECT_EQ(std::string(whole.lines()), "x: " + std::string(60, 'a') + "\r\nENTRYLST < FILE.LST\r\n");
    // A piece wider than a line, a file's long name in it, is broken at its
    // blank before the name, and the name only where it is wider still.
    Message wide(dos_system, "x");
    wide.begin_whole_piece();
    wide.add("ENTRYLST < " + std::string(75, 'N'));
    wide.end_whole_piece();
    EXPECT_EQ(std::string(wide.lines()), "x:\r\nENTRYLST <\r\n" + std::string(75, 'N') + "\r\n");
    // What does not fit is dropped, and said to be.
    Message full(posix_system, "x");
    full.add(std::string(Message::capacity, 'f'));
    EXPECT_FALSE(full.nothing_dropped());
    EXPECT_EQ(full.lines().size(), Message::capacity + 1);
}
