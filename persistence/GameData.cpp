#include "persistence/GameData.h"

#include "core/engine/LazyShared.h"

namespace gv {

// The game data set owns the stored stamp: it is loaded at start-up and advanced every frame.
GameData::GameData() : DataBase(ValueStorage::Preferences) {}

GameData* GameData::Shared() { return LazyShared<GameData>::Get(); }

}  // namespace gv
