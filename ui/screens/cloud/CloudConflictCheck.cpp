/*
 * A version conflict stays hidden while SkipICloudVersion is set; any other cloud conflict ignores
 * that setting.
 */
#include "ui/screens/cloud/CloudConflictCheck.h"

#include "persistence/GameData.h"
#include "persistence/SettingsData.h"

namespace gv {

bool ShouldOpenCloudConflict() {
  const GameData& data = *GameData::Shared();
  return data.isICloudConflict && !(data.isVersionConflict && SettingsData::Shared()->SkipICloudVersion.Value());
}

}  // namespace gv
