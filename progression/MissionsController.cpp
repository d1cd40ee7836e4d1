/*
 * Keeps three mission slots in memory, counts gameplay reports into them and writes them to the
 * game data when needed. Reports reach ReportEvent, which adds to a matching unfinished slot and
 * saves as soon as the slot completes; other progress stays in memory until ReportGameEnded.
 * Initialize or LoadMission has to fill the slots first, because an empty slot ignores reports.
 * Replacing a mission raises the saved level of its kind, so the next mission of that kind is
 * harder and pays more.
 */
#include "progression/MissionsController.h"

#include <algorithm>
#include <vector>

#include "core/log/DevLog.h"
#include "core/random/Random.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "core/engine/LazyShared.h"
#include "persistence/SaveText.h"

namespace gv {

namespace {

// Levels are stored under the decimal enum value, such as "14" for Coins.
std::string TypeKey(MissionType type) { return std::to_string(static_cast<int>(type)); }

bool IsKnownDuration(MissionDuration duration) {
  return duration == MissionDuration::SingleGame || duration == MissionDuration::MultipleGames;
}

}  // namespace

MissionsController& MissionsController::Shared() { return *LazyShared<MissionsController>::Get(); }

// Memory is replaced by what the store holds, so progress counted since the last save is dropped.
void MissionsController::Initialize() {
  missions = {};
  stored = {};
  // Every stored slot is read before any is filled, so that a slot replaced for damaged text
  // never draws a kind that a later slot holds.
  for (int slot = 0; slot < MISSION_COUNT; ++slot) ReadStoredMission(slot);
  for (int slot = 0; slot < MISSION_COUNT; ++slot) {
    if (!missions[static_cast<size_t>(slot)]) FillWithNewMission(slot);
  }
}

void MissionsController::LoadMission(int missionNumber) {
  if (missionNumber < 0 || missionNumber >= MISSION_COUNT) {
    DevLog::Error("missions", "LoadMission: no slot " + std::to_string(missionNumber));
    return;
  }
  // The draw avoids the kinds the other slots hold in memory at this moment, so slots that are not
  // loaded yet are not taken into account.
  if (!ReadStoredMission(missionNumber)) FillWithNewMission(missionNumber);
}

// The number is used as an index unchecked, so callers must pass 0 to 2. Both entries are cleared
// first, so a false result leaves the slot empty and its former kind can be drawn again.
bool MissionsController::ReadStoredMission(int missionNumber) {
  const auto index = static_cast<size_t>(missionNumber);
  missions[index].reset();
  stored[index].reset();
  const std::optional<std::string> text = GameData::Shared()->MissionsData.GetValue(std::to_string(missionNumber));
  if (!text) return false;
  missions[index] = Mission::FromText(*text);
  // A damaged slot would stay broken forever (nothing counts toward it and it can never be
  // cashed in), so it is replaced by a fresh mission just like an empty one.
  if (!missions[index]) {
    DevLog::Warning("missions", "slot " + std::to_string(missionNumber) + " replaced by a new mission");
    return false;
  }
  const Mission& mission = *missions[index];
  // A newer version's mission stays for that version to finish; this one leaves it alone.
  if (!Mission::IsKnownType(mission.type) || !IsKnownDuration(mission.duration)) {
    DevLog::Warning("missions", "slot " + std::to_string(missionNumber) + " holds a mission this version does not know (" +
                                    savetext::Excerpt(*text) + "); kept as stored");
  }
  // Parsed values and exact text are kept together, so SaveMission can tell whether the mission
  // has changed since.
  stored[index] = StoredMission{mission, *text};
  return true;
}

// Saves at once, so the drawn mission is the one found at the next load rather than a new draw.
void MissionsController::FillWithNewMission(int missionNumber) {
  missions[static_cast<size_t>(missionNumber)] = GetNewMission();
  SaveMission(missionNumber);
}

// The list is never empty: fifteen kinds less the two Manual ones leave thirteen, and three filled
// slots remove at most three more, so at least ten remain for the draw. Kinds are compared with
// what the slots hold now, which includes a mission about to be replaced.
Mission MissionsController::GetNewMission() const {
  std::vector<MissionType> candidates;
  for (int value = 0; value < MISSION_TYPE_COUNT; ++value) {
    const auto type = static_cast<MissionType>(value);
    if (type == MissionType::Manual || type == MissionType::ManualOneRun) continue;
    const bool held = std::any_of(missions.begin(), missions.end(),
                                  [type](const std::optional<Mission>& slot) { return slot && slot->type == type; });
    if (!held) candidates.push_back(type);
  }
  const MissionType type = candidates[static_cast<size_t>(Random::Progression().Range(static_cast<int>(candidates.size())))];
  return Mission(type, Mission::GetRandomDurationType(type), Mission::GetRandomTarget(type, GetMissionTypeLevel(type)),
                 0);
}

// Compares the slot with what was last read or written and builds new text only on a difference. A
// stored "14|2|70|5|x" goes back with its "|x" while untouched; once progress is 6 it becomes
// "14|2|70|6". An empty slot writes nothing.
void MissionsController::SaveMission(int missionNumber) {
  const Mission* mission = Slot(missionNumber);
  if (mission == nullptr) return;
  std::optional<StoredMission>& last = stored[static_cast<size_t>(missionNumber)];
  if (!last || last->mission != *mission) last = StoredMission{*mission, mission->GetSavableString()};
  const std::string text = last->text;
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { data.MissionsData.SetValue(std::to_string(missionNumber), text); });
}

void MissionsController::IncrementMissionTypeLevel(MissionType type) {
  const int nextLevel = GetMissionTypeLevel(type) + 1;
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { data.MissionTypeLevels.SetValue(TypeKey(type), nextLevel); });
}

// The old mission is still in its slot while the new one is drawn, so the same kind never comes
// twice in a row in a slot. Completion is not checked here, since skipping uses this path too;
// CashInMission makes that check.
void MissionsController::MoveToNextMission(int missionNumber) {
  Mission* mission = Slot(missionNumber);
  if (mission == nullptr) return;
  // Has to come before the slot is overwritten, as the kind to raise is read from it.
  IncrementMissionTypeLevel(mission->type);
  *mission = GetNewMission();
  SaveMission(missionNumber);
}

int MissionsController::CashInMission(int missionNumber) {
  if (!IsMissionComplete(missionNumber)) return 0;
  // Taken before the move, which changes both the slot's kind and the old kind's level. A mission
  // finished at level 2 pays 250; asked afterwards, the answer would be for the new mission.
  const int reward = GetCoinRewardForMission(missionNumber);
  GameData& data = *GameData::Shared();
  // The new mission, its kind's level and the reward are committed together: a game killed
  // between them would otherwise have replaced the mission without paying it.
  DB::BatchSave(data, [&] {
    MoveToNextMission(missionNumber);
    data.CoinAmount.SetValue(data.CoinAmount.Value() + reward);
  });
  return reward;
}

int MissionsController::GetMissionTypeLevel(MissionType type) const {
  return GameData::Shared()->MissionTypeLevels.GetValue(TypeKey(type), 0);
}

// Hands out a copy, so a screen that changes it does not touch the slot.
std::optional<Mission> MissionsController::GetMission(int missionNumber) const {
  const Mission* mission = Slot(missionNumber);
  return mission != nullptr ? std::optional<Mission>(*mission) : std::nullopt;
}

std::string MissionsController::GetMissionDescription(int missionNumber) const {
  const Mission* mission = Slot(missionNumber);
  return mission != nullptr ? mission->GetDescription() : std::string();
}

float MissionsController::GetMissionProgress(int missionNumber) const {
  const Mission* mission = Slot(missionNumber);
  if (mission == nullptr) return 0.0f;
  // Keeps a target of 0 out of the division and a negative one from turning the ratio around; such
  // a mission shows as either full or empty.
  if (mission->target <= 0) return mission->IsComplete() ? 1.0f : 0.0f;
  // Progress may pass the target: 1500 of 3000 gives 0.5, and 3500 of 3000 is held at 1.
  return std::clamp(static_cast<float>(mission->progress) / static_cast<float>(mission->target), 0.0f, 1.0f);
}

int MissionsController::GetCoinRewardForMission(int missionNumber) const {
  const Mission* mission = Slot(missionNumber);
  return mission != nullptr ? Mission::GetCoinRewardForMission(GetMissionTypeLevel(mission->type)) : 0;
}

bool MissionsController::IsMissionComplete(int missionNumber) const {
  const Mission* mission = Slot(missionNumber);
  return mission != nullptr && mission->IsComplete();
}

// A complete mission is frozen, so later reports neither raise it nor save it again. With 8 of 10
// tricks, a report of 5 leaves 13 and triggers the save. Unfinished progress is not written here,
// which avoids a save on every report.
void MissionsController::ReportEvent(MissionType userEvent, int amount, int missionNumber) {
  Mission* mission = Slot(missionNumber);
  if (mission == nullptr || mission->IsComplete() || mission->type != userEvent) return;
  mission->progress += amount;
  if (mission->IsComplete()) SaveMission(missionNumber);
}

// Picks the part of the combo each slot's kind counts and passes it on with the slot's own kind,
// so the match in ReportEvent holds. Null and complete slots are skipped first because the cases
// read the target.
void MissionsController::ReportCombo(const MissionComboTally& combo) {
  for (int slot = 0; slot < MISSION_COUNT; ++slot) {
    const Mission* mission = Slot(slot);
    if (mission == nullptr || mission->IsComplete()) continue;
    switch (mission->type) {
      case MissionType::Combo:
        // One combo must reach the target alone, and smaller ones add nothing. For a target of
        // 3000, a combo of 2900 leaves progress at 0, while 3200 completes the mission in one
        // step.
        if (combo.pointsWithMultiplier >= mission->target) ReportEvent(mission->type, combo.pointsWithMultiplier, slot);
        break;
      case MissionType::Points:
      case MissionType::PointsOneRun: ReportEvent(mission->type, combo.pointsWithMultiplier, slot); break;
      case MissionType::GrindDistance:
      case MissionType::GrindDistanceOneRun: ReportEvent(mission->type, combo.grindDistance, slot); break;
      case MissionType::Manual:
      case MissionType::ManualOneRun: ReportEvent(mission->type, combo.manualDistance, slot); break;
      case MissionType::Tricks: ReportEvent(mission->type, combo.tricks, slot); break;
      case MissionType::TricksCombo:
        // The same all-or-nothing rule by number of tricks: at a target of 3, two combos of 2
        // tricks do not add up.
        if (combo.tricks >= mission->target) ReportEvent(mission->type, combo.tricks, slot);
        break;
      case MissionType::Grab:
      case MissionType::GrabOneRun: ReportEvent(mission->type, combo.grabDistance, slot); break;
      // These kinds have report methods of their own. There is no default case, so a stored kind
      // without a name here matches nothing and stays uncounted.
      case MissionType::Bail:
      case MissionType::Travel:
      case MissionType::TravelOneRun:
      case MissionType::Coins: break;
    }
  }
}

void MissionsController::ReportDistance(int delta) {
  ReportToKinds({MissionType::Travel, MissionType::TravelOneRun}, delta);
}

// Feeds the same kinds as the points of combos, so both sources add up: a combo of 4000 and 1000
// distance points make 5000.
void MissionsController::ReportDistancePoints(int delta) {
  ReportToKinds({MissionType::Points, MissionType::PointsOneRun}, delta);
}

void MissionsController::ReportCoinCollect(int amount) { ReportToKinds({MissionType::Coins}, amount); }

void MissionsController::ReportBail() { ReportToKinds({MissionType::Bail}, 1); }

void MissionsController::ReportGameEnded() {
  for (int slot = 0; slot < MISSION_COUNT; ++slot) {
    Mission* mission = Slot(slot);
    if (mission == nullptr) continue;
    // Saved whether complete or not, since progress below the target has not been written during
    // the run.
    if (mission->duration == MissionDuration::MultipleGames) {
      SaveMission(slot);
    } else if (!mission->IsComplete()) {
      // Without this the next run would continue the old count. A completed single-run mission is
      // passed over: it was saved on completion and waits to be cashed in.
      mission->progress = 0;
    }
  }
}

// A slot holds one kind, so as long as the listed kinds differ, at most one of them adds the
// amount to a slot.
void MissionsController::ReportToKinds(std::initializer_list<MissionType> kinds, int amount) {
  for (int slot = 0; slot < MISSION_COUNT; ++slot) {
    for (const MissionType kind : kinds) ReportEvent(kind, amount, slot);
  }
}

Mission* MissionsController::Slot(int missionNumber) {
  // Shares the lookup of the const overload. Removing const is allowed because this overload runs
  // on a non-const controller, whose missions are not const either.
  return const_cast<Mission*>(static_cast<const MissionsController*>(this)->Slot(missionNumber));
}

// A null result has two causes: a bad number, which is logged, and an empty slot, which is silent.
// The pointer leads into the array itself, so writes through it change the slot, and it must not
// be kept across a reload that clears the slot.
const Mission* MissionsController::Slot(int missionNumber) const {
  if (missionNumber < 0 || missionNumber >= MISSION_COUNT) {
    DevLog::Error("missions", "no mission slot " + std::to_string(missionNumber));
    return nullptr;
  }
  const auto& slot = missions[static_cast<size_t>(missionNumber)];
  return slot ? &*slot : nullptr;
}

}  // namespace gv
