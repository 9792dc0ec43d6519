// Processors without a vector kernel use the portable one.
#include "read/line_reader.h"

namespace listing {

ByteClassKernel choose_byte_class_kernel() { return classify_bytes_portable; }

}  // namespace listing
