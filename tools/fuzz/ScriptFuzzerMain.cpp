/*
 * Passes each input from libFuzzer unchanged to FuzzScriptText.
 */
#include <cstddef>
#include <cstdint>

#include "tools/fuzz/ScriptTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gv::FuzzScriptText(data, size);
  return 0;
}
