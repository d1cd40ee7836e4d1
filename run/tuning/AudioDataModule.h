#pragma once

#include <string>
#include <vector>

#include "run/tuning/TuningEnums.h"

namespace gv {

/// One row of the sound table.
struct SoundSetup {
  SoundType type = SoundType::Collect_Coin;
  std::string clip;
  int maxSourceCount = 1;  ///< size of the kind's source pool (at least 1)
  bool loop = false;
  float defaultVolume = 1.0f;
};

struct AudioDataModule {
  std::string gameplayIntroMusicClip;
  std::string gameplayMusicClip;
  std::string menuMusicClip;
  /// Heard when any button of the interface is clicked.
  std::string buttonClickClip;
  std::vector<SoundSetup> soundSetups;
};

}  // namespace gv
