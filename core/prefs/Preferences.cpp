/*
 * Keeps the one shared Preferences pointer; Install stores it without taking ownership, so the
 * installed object must outlive its use through Shared().
 */
#include "core/prefs/Preferences.h"

#include <cassert>

namespace gv {

namespace {
Preferences* gSharedPreferences = nullptr;
}

Preferences& Preferences::Shared() {
  assert(gSharedPreferences != nullptr && "Preferences::Install must run first");
  return *gSharedPreferences;
}
void Preferences::Install(Preferences* preferences) { gSharedPreferences = preferences; }
bool Preferences::IsInstalled() { return gSharedPreferences != nullptr; }

}  // namespace gv
