/*
 * Searches the catalogue tables and returns pointers into them, which stay valid only while the
 * entries stay in place.
 */
#include "run/tuning/CatalogueModules.h"

namespace gv {

const Skater* SkatersDataModule::Find(SkaterType type) const {
  for (const Skater& skater : items) {
    if (skater.type == type) return &skater;
  }
  return nullptr;
}

const CharacterMaterial* SkatersDataModule::FindMaterial(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  const auto found = materials.find(name);
  return found != materials.end() ? &found->second : nullptr;
}

const Material* CharacterMaterial::Find(std::string_view slot) const {
  for (const auto& [name, material] : slots) {
    if (name == slot) return &material;
  }
  return nullptr;
}

const Board* BoardsDataModule::Find(BoardType type) const {
  for (const Board& board : items) {
    if (board.type == type) return &board;
  }
  return nullptr;
}

}  // namespace gv
