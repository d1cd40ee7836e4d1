#include "ui/screens/cloud/CloudConflictCheck.h"

#include "persistence/GameData.h"
#include "persistence/SettingsData.h"

namespace gv {

bool ShouldOpenCloudConflict() {
  const GameData& data = *GameData::Shared();
  return data.isICloudConflict && !(data.isVersionConflict && SettingsData::Shared()->SkipICloudVersion.Value());
}

std::string FormatSeconds(int seconds) {
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60) + ":" + std::to_string(seconds % 60);
}

}  // namespace gv
