// The platform layer's descriptors: a write to a pipe that nobody reads is
// an error the writer reports, not a silent loss.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/platform.h"
#include "output/record_writer.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
namespace {
int make_pipe(int fds[2]) { return ::_pipe(fds, 4096, _O_BINARY); }
void close_descriptor(int fd) { ::_close(fd); }
}  // namespace
#else
#include <unistd.h>
namespace {
int make_pipe(int fds[2]) { return ::pipe(fds); }
void close_descriptor(int fd) { ::close(fd); }
}  // namespace
#endif

TEST(Platform, WriteToAPipeWithoutReaderFails) {
#if !defined(_WIN32)
    // The programs leave SIGPIPE at its default; here the error is wanted.
    auto previous = std::signal(SIGPIPE, SIG_IGN);
#endif
    int fds[2];
    ASSERT_EQ(make_pipe(fds), 0);
    close_descriptor(fds[0]);
    listing::RecordWriter out(listing::platform::descriptor_output(fds[1]), true);
    out.write_record(std::string_view("lost"));
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), EPIPE) << listing::platform::error_text(out.error());
    close_descriptor(fds[1]);
#if !defined(_WIN32)
    std::signal(SIGPIPE, previous);
#endif
}

TEST(Platform, ReadsADescriptorToItsEnd) {
    int fds[2];
    ASSERT_EQ(make_pipe(fds), 0);
    const std::string text = "a\r\nb";
    const auto sink = listing::platform::descriptor_output(fds[1]);
    ASSERT_EQ(sink.write(sink.context, text.data(), text.size()), 0);
    close_descriptor(fds[1]);
    const auto source = listing::platform::descriptor_input(fds[0]);
    std::string got;
    char buffer[3];
    for (;;) {
        const listing::ReadResult r = source.read(source.context, buffer, sizeof buffer);
        ASSERT_EQ(r.error, 0);
        if (r.count == 0) break;
        got.append(buffer, r.count);
    }
    close_descriptor(fds[0]);
    EXPECT_EQ(got, text);  // bytes as they are: the reader applies the text rules itself
}

TEST(Platform, AWriteThatWritesNothingIsAnError) {
    using listing::platform::written_of;
    EXPECT_EQ(written_of(5, 0).count, 5u);
    EXPECT_EQ(written_of(5, 0).error, 0);
    // Nothing written and no reason: an error, or a write loop would spin.
    EXPECT_EQ(written_of(0, 0).count, 0u);
    EXPECT_EQ(written_of(0, 0).error, EIO);
    EXPECT_EQ(written_of(-1, EBADF).count, 0u);
    EXPECT_EQ(written_of(-1, EBADF).error, EBADF);
}
