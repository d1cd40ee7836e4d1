/*
 * Answers for the single known world and logs anything else. An unknown value gets an empty id and
 * a price of -1, which keeps it apart from the free world's 0.
 */
#include "progression/Worlds.h"

#include "core/log/DevLog.h"

namespace gv {

namespace {
bool IsKnown(Worlds::Type world) {
  if (world == Worlds::Type::World1) return true;
  DevLog::Error("Error, unknown world: " + std::to_string(static_cast<int>(world)));
  return false;
}
}  // namespace

std::string Worlds::GetID(Type world) { return IsKnown(world) ? "world_1" : ""; }

Worlds::Type Worlds::GetWorldType(std::string_view worldID) {
  if (worldID != "world_1") DevLog::Error("Error, unknown world id: " + std::string(worldID));
  return Type::World1;
}

int Worlds::GetPrice(Type world) { return IsKnown(world) ? 0 : -1; }

}  // namespace gv
