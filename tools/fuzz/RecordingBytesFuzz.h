#pragma once

#include <cstddef>
#include <cstdint>

namespace gv {

/// Feeds one input to the run-recording reader twice: as a file, and as the body of a file with a
/// sound header and checksum (so that the checks behind the checksum are reached too). Aborts
/// when what must hold for any bytes does not: a refused file gives its reason; a read one has
/// its inputs in tick order within its frames, and writes back to bytes that read as the same.
void FuzzRecordingBytes(const uint8_t* data, size_t size);

}  // namespace gv
