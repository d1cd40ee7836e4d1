/*
 * Passes each libFuzzer input to the checks; a failed one aborts.
 */
#include <cstddef>
#include <cstdint>

#include "persistence/fuzz/FuzzPersistenceInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gv::FuzzPersistenceInput(data, size);
  return 0;
}
