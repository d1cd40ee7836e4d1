#include "persistence/SettingsData.h"

#include "core/engine/LazyShared.h"

namespace gv {

// Nothing reads the settings stamp, and the stored "_T_" belongs to the game data set: the
// settings stamp lives in memory only (0 at every launch, one more per batch save), so a change of
// settings never overwrites the game's play time.
SettingsData::SettingsData() : DataBase(ValueStorage::MemoryOnly) {}

SettingsData* SettingsData::Shared() { return LazyShared<SettingsData>::Get(); }

}  // namespace gv
