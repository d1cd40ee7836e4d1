#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "progression/Mission.h"
#include "progression/MissionComboTally.h"

namespace gv {

/// The player's three missions: gameplay reports what happened, the objectives screens cash in
/// and skip. Slots and per-kind levels live in the game data (MissionsData, MissionTypeLevels).
///
/// A slot number outside 0 ... 2 is a caller's fault: it is logged and the operation does nothing
/// or answers a default (no description, no progress, not complete).
class MissionsController {
 public:
  static constexpr int MISSION_COUNT = 3;

  /// Created on first use; a fresh one with every engine.
  static MissionsController& Shared();

  /// Loads the three slots as LoadMission 0, 1, 2 would, except that every stored slot is read
  /// before an empty or damaged one is filled. Slots already loaded are read again, so a cloud
  /// sync can call it to take the synced missions.
  void Initialize();
  /// The slot gets its stored mission; without one, or when the stored text is damaged (pieces
  /// missing or not numbers), a new mission that is saved at once. A mission of a kind or duration
  /// this version does not know (a newer version's) is kept as stored: nothing counts toward it,
  /// it answers MultipleGames, target -1 and no description when asked about its kind, and it is
  /// written back as it was stored until it changes.
  void LoadMission(int missionNumber);
  /// A mission of a random kind other than Manual, ManualOneRun and the kinds of the filled slots,
  /// with the target of its kind's level and no progress.
  Mission GetNewMission() const;
  /// Stores the slot's mission text (one batch save). A mission that has not changed since it was
  /// read is stored as the very text it was read from, pieces this version ignores included.
  void SaveMission(int missionNumber);
  /// Raises the kind's saved level by one (one batch save).
  void IncrementMissionTypeLevel(MissionType type);
  /// Cashing in or skipping: raises the slot's kind, then replaces the mission and saves it. The
  /// caller takes the reward first (GetCoinRewardForMission) and pays it in its own batch save.
  void MoveToNextMission(int missionNumber);

  /// The objectives screens' cash-in of one slot: when its mission is complete, takes the reward
  /// at the kind's current level, moves to the next mission and adds the reward to the coins, all
  /// in one batch save, so the store holds the mission either paid and replaced or untouched.
  /// Returns the coins paid (0 for a mission that is not complete).
  int CashInMission(int missionNumber);

  /// The saved level of a kind; 0 when absent.
  int GetMissionTypeLevel(MissionType type) const;
  /// The slot's mission, or nothing for an unloaded slot or a bad number.
  std::optional<Mission> GetMission(int missionNumber) const;
  std::string GetMissionDescription(int missionNumber) const;
  /// progress / target clamped to 0 ... 1.
  float GetMissionProgress(int missionNumber) const;
  /// 200 + 25 * the current level of the slot's kind.
  int GetCoinRewardForMission(int missionNumber) const;
  bool IsMissionComplete(int missionNumber) const;

  /// The one counting rule: a slot of kind userEvent that is not complete adds amount (no clamp
  /// to the target) and is saved at once when that completes it.
  void ReportEvent(MissionType userEvent, int amount, int missionNumber);
  void ReportCombo(const MissionComboTally& combo);
  void ReportDistance(int delta);        ///< whole units travelled since the last report
  void ReportDistancePoints(int delta);  ///< whole distance points since the last report
  void ReportCoinCollect(int amount);
  void ReportBail();
  /// The run is over: every MultipleGames mission stores its progress; an unfinished SingleGame
  /// mission starts again from 0 (in memory; its stored text already holds 0).
  void ReportGameEnded();

 private:
  /// Reads the slot's stored text into it; false when there is none or it is damaged.
  bool ReadStoredMission(int missionNumber);
  void FillWithNewMission(int missionNumber);
  /// The slot's mission for reading and counting; nullptr (logged for a bad number) otherwise.
  Mission* Slot(int missionNumber);
  const Mission* Slot(int missionNumber) const;
  /// Counts amount for every slot of one of the kinds.
  void ReportToKinds(std::initializer_list<MissionType> kinds, int amount);

  /// A slot's mission as it was read from the store, with the text it was read from.
  struct StoredMission {
    Mission mission;
    std::string text;
  };

  std::array<std::optional<Mission>, MISSION_COUNT> missions;  ///< empty until loaded
  std::array<std::optional<StoredMission>, MISSION_COUNT> stored;  ///< what each slot last read or wrote
};

}  // namespace gv
