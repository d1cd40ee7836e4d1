#include "run/tuning/CatalogueModules.h"

namespace gv {

const Skater* SkatersDataModule::Find(SkaterType type) const {
  for (const Skater& skater : items) {
    if (skater.type == type) return &skater;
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
