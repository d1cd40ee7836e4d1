/*
 * Copies the stored values a run depends on into key and string pairs, and writes such pairs back
 * into the game data later. Both directions go through one list of fields, so a value added there
 * is captured and restored alike.
 */
#include "run/replay/RunStartState.h"

#include <algorithm>
#include <type_traits>

#include "core/log/DevLog.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"

namespace gv {

namespace {

// Every stored value a run reads, in a fixed order.
template <typename Data, typename Value = std::conditional_t<std::is_const_v<Data>, const KeyValueType, KeyValueType>>
std::vector<Value*> ValuesTheRunReads(Data& data) {
  return {&data.Headstarts,        &data.ScoreBoosters,         &data.UpgradeOllie,       &data.UpgradeVertical,
          &data.UpgradeKickFlip,   &data.UpgradeGrabTrick,      &data.UpgradeGrindTrick,  &data.UpgradeManual,
          &data.UpgradeSuperJump,  &data.UpgradeShield,         &data.UpgradeCoinMagnet,  &data.UpgradeEnergyBoost,
          &data.UpgradeScoreMultiplier, &data.UpgradeDroneBoard, &data.SelectedCharacter, &data.CharacterColor,
          &data.CharacterVariantIndex,  &data.SelectedBoard};
}

}  // namespace

RunStartState::SavedValues RunStartState::Capture(const GameData& data) {
  SavedValues values;
  for (const KeyValueType* value : ValuesTheRunReads(data)) {
    values.emplace_back(value->Key(), value->GetSavableString());
  }
  return values;
}

// Pairs are matched by key, so their order is free. A listed value with no pair in the input keeps
// what it holds now, and a key given twice ends with its later string.
void RunStartState::Apply(const SavedValues& values, GameData& data) {
  const std::vector<KeyValueType*> known = ValuesTheRunReads(data);
  DB::BatchSave(data, [&] {
    for (const auto& value : values) {
      const std::string& key = value.first;
      const auto found = std::find_if(known.begin(), known.end(), [&](const KeyValueType* v) { return v->Key() == key; });
      if (found == known.end()) {
        DevLog::Error("run recording", "saved value \"" + key + "\" is none the run reads; it is left out");
        continue;
      }
      (*found)->SetUsingStringValue(value.second);
    }
  });
}

// The daily challenge counts a food item while its progress is below its target.
uint32_t RunStartState::FoodStillCounting(const GameData& data) {
  // The difference stays signed until it is checked: target 10 and progress 12 give -2, which
  // becomes 0 instead of wrapping to a huge unsigned count.
  const int left = data.CurrentDailyChallengeTarget.Value() - data.CurrentDailyChallengeProgress.Value();
  return left > 0 ? static_cast<uint32_t>(left) : 0u;
}

}  // namespace gv
