// The platform layer: standard streams, error texts and the line end of
// output. This is the one place that knows which system it runs on.
#pragma once

#include <string_view>

#include "byte_stream.h"

namespace listing::platform {

// Every output line ends in this.
#if defined(_WIN32)
inline constexpr std::string_view line_end = "\r\n";
#else
inline constexpr std::string_view line_end = "\n";
#endif

// Puts standard input and output in the state the reader and writer expect:
// raw bytes in, raw bytes out.
void prepare_standard_streams();

// A file descriptor as a source or a sink.
InputSource descriptor_input(int fd);
OutputSink descriptor_output(int fd);

InputSource standard_input();
OutputSink standard_output();
bool standard_output_is_terminal();

// Best effort: a message that cannot be written has nowhere else to go.
void write_standard_error(std::string_view text);

// The system's text for an errno value.
const char* error_text(int error);

}  // namespace listing::platform
