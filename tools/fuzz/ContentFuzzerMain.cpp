#include <cstddef>
#include <cstdint>

#include "app/common/GameApp.h"
#include "tools/fuzz/ContentTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One game for the whole run: its registries and libraries are what the readers need.
  static gv::GameApp app{gv::GameAppConfig{}};
  gv::FuzzContentText(app, data, size);
  return 0;
}
