/*
 * Passes each input from libFuzzer unchanged to FuzzRecordingBytes.
 */
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/RecordingBytesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gv::FuzzRecordingBytes(data, size);
  return 0;
}
