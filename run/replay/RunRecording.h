#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "run/control/RunInput.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

/// Frames of the same layout in a row: how the run's ticks fell into the game's frames.
struct RecordedFrames {
  int64_t frameNanoseconds = 0;  ///< the frame time the game counted
  uint16_t fixedSteps = 0;       ///< fixed steps run in each of these frames, before the frame
  bool withFrame = true;         ///< false: a run cut off by a reset after its fixed steps
  uint32_t count = 1;            ///< frames in a row laid out alike

  friend bool operator==(const RecordedFrames&, const RecordedFrames&) = default;
};

/// One input and the run's tick it acted before.
struct RecordedInput {
  uint32_t tick = 0;
  RunInput input;

  friend bool operator==(const RecordedInput&, const RecordedInput&) = default;
};

/// One run as it can be played again: the seed its course was laid from, the saved values it read,
/// what the daily challenge answered it, how its ticks fell into frames, and every input it took.
/// A run is reproduced by these alone.
struct RunRecording {
  uint64_t seed = 0;
  /// Saved values of the game data the run reads (upgrade levels, the chosen skater, board and
  /// colours, the pre-run stock), as key and stored text, taken when the run started.
  std::vector<std::pair<std::string, std::string>> savedValues;
  /// The food kind the course laid and how many more food items counted for the daily challenge
  /// when the run started (each one after that pays a coin instead).
  DailyChallengeItemType dailyItemType = DailyChallengeItemType::Food0;
  uint32_t foodStillCounting = 0;
  std::vector<RecordedFrames> frames;
  std::vector<RecordedInput> inputs;  ///< in the order the run took them

  /// The ticks the frames hold.
  uint64_t TickCount() const {
    uint64_t ticks = 0;
    for (const RecordedFrames& run : frames) ticks += uint64_t{run.count} * (run.fixedSteps + (run.withFrame ? 1u : 0u));
    return ticks;
  }

  friend bool operator==(const RunRecording&, const RunRecording&) = default;
};

}  // namespace gv
