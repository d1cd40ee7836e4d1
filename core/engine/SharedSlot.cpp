/*
 * Keeps the reset function that each used slot type registers, and runs them all on teardown.
 */
#include "core/engine/SharedSlot.h"

#include <vector>

namespace gv {

namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void detail::RegisterSharedReset(void (*reset)()) { Resets().push_back(reset); }

void ClearAllShared() {
  // The list is kept afterwards, since a type registers only once per process.
  for (auto reset : Resets()) reset();
}

}  // namespace gv
