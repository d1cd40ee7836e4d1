#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progression/MissionType.h"

namespace gv {

/// One counted goal. Stored as its mission text: type, duration, target and progress in decimal,
/// joined by "|" (a fresh level-2 Coins mission is "14|2|70|0").
struct Mission {
  MissionType type = MissionType::Combo;
  MissionDuration duration = MissionDuration::MultipleGames;
  int target = 0;    ///< count to reach
  int progress = 0;  ///< count reached so far; may exceed target

  Mission() = default;
  Mission(MissionType type, MissionDuration duration, int target, int progress)
      : type(type), duration(duration), target(target), progress(progress) {}

  /// Reads a mission text. Text with fewer than four pieces or a piece that is not a decimal
  /// int is damaged: it is logged and nothing is returned. The type and duration are taken as
  /// stored, so an unknown kind survives reading and answers as GetDescription says.
  static std::optional<Mission> FromText(std::string_view source);

  std::string GetSavableString() const;
  bool IsComplete() const { return progress >= target; }
  bool operator==(const Mission&) const = default;

  /// The localised description of the kind with "{0}" replaced by the target; empty for an
  /// unknown kind.
  std::string GetDescription() const;

  /// The kind's duration; MultipleGames (with a log line) for an unknown kind.
  static MissionDuration GetRandomDurationType(MissionType type);
  /// Base target + typeLevel * step of the kind; -1 (with a log line) for an unknown kind.
  static int GetRandomTarget(MissionType type, int typeLevel);
  /// Coins paid for cashing in a mission of a kind at that level: 200 + 25 * level.
  static int GetCoinRewardForMission(int level);
  /// The translation key of the kind's description; empty for an unknown kind.
  static std::string_view DescriptionKey(MissionType type);
  /// True for the fifteen kinds of the table.
  static bool IsKnownType(MissionType type);
};

}  // namespace gv
