#include "core/prefs/Preferences.h"

#include <cassert>

namespace gv {

namespace {
Preferences* gShared = nullptr;
}

Preferences& Preferences::Shared() {
  assert(gShared != nullptr && "Preferences::Install must run first");
  return *gShared;
}
void Preferences::Install(Preferences* preferences) { gShared = preferences; }
bool Preferences::IsInstalled() { return gShared != nullptr; }

}  // namespace gv
