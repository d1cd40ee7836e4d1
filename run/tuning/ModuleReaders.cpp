/*
 * Copies values from parsed tuning files into the module structs, with one ReadModule overload for
 * each module type. An overload pairs a JSON key with a member and hands both to the ReadContext,
 * along with a range or a list of names where the value is limited. Lists of records go through a
 * lambda that fills one record at a time. The helpers in the unnamed namespaces handle boards,
 * prices, controller names, lists of names and material schemes. They report through the same
 * context, whose path says where in the file reading stands, so a PushPath must be matched by a
 * PopPath.
 */
#include "run/tuning/ModuleReaders.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TemplateLibrary.h"
#include "core/templates/TunedRanges.h"

namespace gv {

using nlohmann::json;

namespace {

// The course is laid from a little behind the skater to a little past the fog; further ahead only
// costs time (every laid tile is simulated), further behind keeps tiles nobody sees.
constexpr Range kCourseAheadRange{0.0, 2000.0};
constexpr Range kCourseBehindRange{-2000.0, 0.0};
// Spans both sides of the origin, for positions that may lie behind or ahead of it: reviveStartZ,
// the tutorial's z values and moveStartDistanceZ.
constexpr Range kCourseReachRange{-2000.0, 2000.0};
constexpr Range kRunDistanceRange{0.0, 1e6};  ///< distances over a whole run (speed ramps, headstarts)
constexpr Range kGravityRange{-1000.0, 0.0};  ///< downward only: a jump's take-off speed is sqrt(2 h -g)
// Limits a speed, not an acceleration: dropForce is the vertical speed of the slam, and zero or
// below keeps it from pointing upward. The numbers match the gravity range but the unit differs,
// so the two can change separately.
constexpr Range kDropRange{-1000.0, 0.0};

const std::vector<std::string_view> kLightingSources{"Skybox", "Color"};
// Camera is accepted for the background alone; the lighting list above stops at Skybox and Color.
const std::vector<std::string_view> kBackgroundSources{"Skybox", "Color", "Camera"};
const std::vector<std::string_view> kReflectionModes{"Skybox", "Custom"};  // the renderer's ReflectionMode
const std::vector<std::string_view> kWorlds{"World1"};
// Bound to the list that SkaterTypeNames() provides, so the skater names are not spelled out a
// second time here.
const std::vector<std::string_view>& kSkaters = SkaterTypeNames();
const std::vector<std::string_view> kFoods{"Food0", "Food1", "Food2", "Food3", "Food4", "Food5"};
const std::vector<std::string_view> kSounds{"Collect_Powerup", "Collect_Coin", "Ollie_Floor", "Ollie_Rail",
                                            "Grind_Loop",      "Crash",        "Travel_Loop", "Land_Floor",
                                            "Land_Rail",       "Land_Water",   "Kick_Flip",   "Start_Kick",
                                            "Powerup_Ending"};

/// Boards are written "B1" ... "B38" or as their number 0 ... 37.
bool ReadBoardType(const json& j, std::string_view field, ReadContext& ctx, BoardType& out) {
  const json* v = FieldReader::Member(j, field);
  // An absent field returns false without a message and leaves the caller's value alone; a present
  // but unusable one runs on to the error below.
  if (v == nullptr) return false;
  // -1 stands for "nothing usable found". Both notations end in this zero-based index: "B3" gives
  // 3 - 1 = 2, the same board as the number 2, while "B0" gives -1 and is refused.
  int index = -1;
  if (v->is_number_integer()) {
    index = v->get<int>();
  } else if (v->is_string()) {
    const std::string text = v->get<std::string>();
    if (text.size() >= 2 && text[0] == 'B') {
      // stoi throws when no number follows the B or when the number does not fit an int. The catch
      // turns both cases into the refused index, so bad text is logged and no exception leaves the
      // reader.
      try {
        index = std::stoi(text.substr(1)) - 1;
      } catch (...) {
        index = -1;
      }
    }
  }
  // One check serves both notations and has to come before the cast, which would accept a number
  // that belongs to no board. On failure out is not touched.
  if (index < 0 || index >= kBoardTypeCount) {
    ctx.Error(field, "expected a board B1 ... B38");
    return false;
  }
  out = static_cast<BoardType>(index);
  return true;
}

/// A catalogue item's price in coins. Every item names its price, free ones 0: a missing or
/// negative price is logged and the item is free.
void ReadPrice(const json& j, ReadContext& ctx, int& out) {
  // Absence is tested on its own because the other fields treat it as "keep the default" and say
  // nothing, whereas a price has to be named.
  if (FieldReader::Member(j, "price") == nullptr) {
    ctx.Error("price", "missing; the item is free");
  } else if (ctx.Read(j, "price", out) && out < 0) {
    // The sign is tested only after a successful read. A price of -50 is first stored in out and
    // then replaced by 0, so the negative number does not reach the catalogue.
    ctx.Error("price", "a price is never negative; 0 is used");
    out = 0;
  }
}

/// The name of an animator controller the screens play later; one without a file is logged now,
/// while the file and field are known (the screens would fall back to a single idle state).
void ReadControllerName(const json& j, std::string_view field, ReadContext& ctx, std::string& out) {
  // Nothing is checked when the field is absent, malformed or empty, so an empty name passes
  // without a message about a file.
  if (!ctx.Read(j, field, out) || out.empty()) return;
  const std::string file = "animation/" + out + ".json";
  // The library resolves the relative name first, since a bare path would be looked up in the
  // process's working directory. A name without a file still stays in out; the message is the only
  // effect.
  if (!std::filesystem::exists(ctx.Library().ResolveDataPath(file))) {
    ctx.Error(field, "names no animator controller (" + file + ")");
  }
}

/// Reads a list of single values (enumeration names, board names), each read by `read` from a
/// one-field object {"type": entry}; malformed entries are logged and left out.
template <typename T, typename ReadOne>
void ReadValueList(const json& j, std::string_view field, ReadContext& ctx, std::vector<T>& out, ReadOne read) {
  const json* list = FieldReader::Member(j, field);
  if (list == nullptr) return;
  if (!list->is_array()) {
    ctx.Error(field, "expected a list");
    return;
  }
  // Cleared only once the field is known to be a list, so an absent or malformed field leaves the
  // defaults. A list replaces them as a whole, and an empty list leaves none.
  out.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    T value{};
    // Wrapping the bare value lets readers that look up a field by name serve for list entries
    // too. The double braces matter: they build an object with one key, where a single pair would
    // build an array of two elements.
    const json entry = {{"type", (*list)[i]}};
    ctx.PushPath(std::string(field) + "[" + std::to_string(i) + "]");
    // For boards, ["B3", 0, "B99"] keeps 2 and 0 in that order and logs the third under index 2,
    // since 98 is past the last board. Duplicates are kept.
    if (read(entry, value)) out.push_back(value);
    // Popped whether or not the entry was accepted; a path left behind would appear in later
    // messages.
    ctx.PopPath();
  }
}

}  // namespace

// Covers the part of the scene look that comes from the module file. References to nodes of the
// scene are written on the controller's entry and so have no line here.
void ReadModule(const json& j, ReadContext& ctx, SceneDataModule& m) {
  ctx.Read(j, "focusCanPauseGame", m.focusCanPauseGame);
  ctx.Read(j, "fogColor", m.fogColor);
  ctx.Read(j, "fogNearZ", m.fogNearZ, kOffsetRange);
  ctx.Read(j, "fogFarZ", m.fogFarZ, kOffsetRange);
  ctx.Read(j, "sky", m.sky);
  ctx.ReadEnum(j, "lightingSource", m.lightingSource, kLightingSources);
  ctx.Read(j, "ambientColor", m.ambientColor);
  ctx.Read(j, "skyIntensityMultiplier", m.skyIntensityMultiplier, kFactorRange);
  ctx.ReadEnum(j, "reflectionMode", m.reflectionMode, kReflectionModes);
  ctx.Read(j, "reflectionSource", m.reflectionSource);
  ctx.Read(j, "reflectionIntensity", m.reflectionIntensity, kFactorRange);
  ctx.ReadEnum(j, "backgroundSource", m.backgroundSource, kBackgroundSources);
  ctx.Read(j, "backgroundColor", m.backgroundColor);
  ctx.ReadLayerMask(j, "backgroundLayerMask", m.backgroundLayerMask);
  ctx.Read(j, "gameplayLightEulerAngles", m.gameplayLightEulerAngles, kAngleRange);
  ctx.Read(j, "gameplayLightColor", m.gameplayLightColor);
  ctx.Read(j, "gameplayCameraPosition", m.gameplayCameraPosition, kOffsetRange);
  ctx.Read(j, "gameplayCameraEulerAngles", m.gameplayCameraEulerAngles, kAngleRange);
  ctx.Read(j, "gameplayCameraFollowMarginY", m.gameplayCameraFollowMarginY, kOffsetRange);
  ctx.Read(j, "gameplayCameraTurnFactor", m.gameplayCameraTurnFactor, kSignedFactorRange);
}

// The speeds and the acceleration take the same ranges as the player's, so both kinds of skater
// are tuned within the same limits. moveStartDistanceZ may be negative, while cpuCounterDist is
// limited as a length.
void ReadModule(const json& j, ReadContext& ctx, CPUPlayerDataModule& m) {
  ctx.Read(j, "startSpeed", m.startSpeed, kSpeedRange);
  ctx.Read(j, "maxSpeed", m.maxSpeed, kSpeedRange);
  ctx.Read(j, "acceleration", m.acceleration, kAccelerationRange);
  ctx.Read(j, "maxCPUCount", m.maxCPUCount, kCountRange);
  ctx.Read(j, "cpuCounterDist", m.cpuCounterDist, kLengthRange);
  ctx.Read(j, "moveStartDistanceZ", m.moveStartDistanceZ, kCourseReachRange);
  ctx.ReadTemplate(j, "prefab", m.prefab);
}

// Take-off speeds are not read, because PlayerDataModule works them out from gravity, the heights
// and the upgrade tables. The upgrades pointer has no line either, as the ConstantsController sets
// it.
void ReadModule(const json& j, ReadContext& ctx, PlayerDataModule& m) {
  // Both gravities stay at or below zero, which keeps 2 * height * -gravity from turning negative
  // for a jump. With the defaults, a super jump of height 12 under -60 takes off at sqrt(1440),
  // about 37.95.
  ctx.Read(j, "gravity", m.gravity, kGravityRange);
  ctx.Read(j, "wallRideGravity", m.wallRideGravity, kGravityRange);
  ctx.Read(j, "startSpeed", m.startSpeed, kSpeedRange);
  ctx.Read(j, "maxSpeed", m.maxSpeed, kSpeedRange);
  // Measured over the whole run, so it takes the wide run range, as grindRadiusEndDistance does
  // below; the defaults are 7000 and 6000.
  ctx.Read(j, "maxSpeedDistance", m.maxSpeedDistance, kRunDistanceRange);
  ctx.Read(j, "acceleration", m.acceleration, kAccelerationRange);
  ctx.Read(j, "dropForce", m.dropForce, kDropRange);
  ctx.Read(j, "superJumpHeight", m.superJumpHeight, kLengthRange);
  ctx.Read(j, "steeringInputFactor", m.steeringInputFactor, kFactorRange);
  ctx.Read(j, "gameControllerSteeringInputFactor", m.gameControllerSteeringInputFactor, kFactorRange);
  // Steering is given as a share of this speed (the HUD, the bot and the rails divide by it), so
  // it cannot be zero.
  ctx.Read(j, "maxSteeringMagnitude", m.maxSteeringMagnitude, Range{0.1, kSpeedRange.max});
  ctx.Read(j, "quarterPipeInputFactor", m.quarterPipeInputFactor, kFactorRange);
  ctx.Read(j, "fallRecoverDelay", m.fallRecoverDelay, kDurationRange);
  ctx.Read(j, "startPosition", m.startPosition, kOffsetRange);
  ctx.Read(j, "revivePosition", m.revivePosition, kOffsetRange);
  ctx.Read(j, "headstartPosition", m.headstartPosition, kOffsetRange);
  ctx.Read(j, "maxEnergy", m.maxEnergy, kEnergyRange);
  // Called a force but limited as a speed, because it is the sideways speed of a jump off a wall.
  ctx.Read(j, "wallRidePushOffForce", m.wallRidePushOffForce, kSpeedRange);
  ctx.Read(j, "grindStartRadius", m.grindStartRadius, kLengthRange);
  ctx.Read(j, "grindEndRadius", m.grindEndRadius, kLengthRange);
  ctx.Read(j, "grindRadiusEndDistance", m.grindRadiusEndDistance, kRunDistanceRange);
  ctx.Read(j, "gameEndDelay", m.gameEndDelay, kDurationRange);
  ctx.Read(j, "stumbleRecoveryTime", m.stumbleRecoveryTime, kDurationRange);
  ctx.Read(j, "gameReviveTime", m.gameReviveTime, kDurationRange);
  ctx.Read(j, "pregamePowerupsTime", m.pregamePowerupsTime, kDurationRange);
  ctx.ReadLayerMask(j, "floor", m.floor);
}

// Three units meet here: trick points, coins for superCoinValue and energy for the four
// EnergyValue members. Each unit has its own range, so a new field should take the range of its
// unit. The energy range also limits the player's maxEnergy, which keeps gains and capacity on one
// scale.
void ReadModule(const json& j, ReadContext& ctx, PointsDataModule& m) {
  ctx.Read(j, "grabTrickValue", m.grabTrickValue, kTrickValueRange);
  ctx.Read(j, "grindValue", m.grindValue, kTrickValueRange);
  ctx.Read(j, "manualTrickValue", m.manualTrickValue, kTrickValueRange);
  ctx.Read(j, "manualTrickBaseValue", m.manualTrickBaseValue, kTrickValueRange);
  ctx.Read(j, "maxSpecialFill", m.maxSpecialFill, kTrickValueRange);
  ctx.Read(j, "specialDepletionSpeed", m.specialDepletionSpeed, kTrickValueRange);
  ctx.Read(j, "distanceValue", m.distanceValue, kTrickValueRange);
  ctx.Read(j, "superCoinValue", m.superCoinValue, kCoinRange);
  ctx.Read(j, "grabTrickSprite", m.grabTrickSprite);
  ctx.Read(j, "kickFlipTrickSprite", m.kickFlipTrickSprite);
  ctx.Read(j, "manualTrickSprite", m.manualTrickSprite);
  ctx.Read(j, "grindTrickSprite", m.grindTrickSprite);
  ctx.Read(j, "kickFlipEnergyValue", m.kickFlipEnergyValue, kEnergyRange);
  ctx.Read(j, "grabTrickEnergyValue", m.grabTrickEnergyValue, kEnergyRange);
  ctx.Read(j, "manualEnergyValue", m.manualEnergyValue, kEnergyRange);
  ctx.Read(j, "grindEnergyValue", m.grindEnergyValue, kEnergyRange);
}

void ReadModule(const json& j, ReadContext& ctx, EnvironmentDataModule& m) {
  ctx.Read(j, "reviveStartZ", m.reviveStartZ, kCourseReachRange);
  // The ranges of minZ and maxZ meet at 0, so the window of laid tiles holds the origin, where the
  // default start position lies. With the defaults of -60 and 360 the window is 420 units long.
  ctx.Read(j, "minZ", m.minZ, kCourseBehindRange);
  ctx.Read(j, "maxZ", m.maxZ, kCourseAheadRange);
  // Inside the lambda e is the entry being read and j is still the whole module, so a field of an
  // environment must be read from e.
  ctx.ReadRecords(j, "environments", m.environments, [&ctx](const json& e, Environment& env) {
    ctx.ReadEnum(e, "type", env.type, kWorlds);
    ctx.ReadTemplate(e, "startTile", env.startTile);
    ctx.ReadTemplate(e, "reviveTile", env.reviveTile);
    ctx.Read(e, "tilesBetweenSecondary", env.tilesBetweenSecondary, kCountRange);
    ctx.ReadTemplates(e, "tiles", env.tiles);
    ctx.ReadTemplates(e, "secondaryTiles", env.secondaryTiles);
    ctx.Read(e, "variations", env.variations);
  });
}

// The lists are looked up by saved upgrade level, starting at level 0, so the order of the entries
// carries their meaning: swapping two changes what a bought level gives. The range limits the
// entries, not the length of a list.
void ReadModule(const json& j, ReadContext& ctx, UpgradesDataModule& m) {
  ctx.Read(j, "prices", m.prices, kCoinRange);
  ctx.Read(j, "skillPrices", m.skillPrices, kCoinRange);
  // Only the rise from the first entry counts, because JumpHeight subtracts that entry: {2, 2.5,
  // 3} and {4, 4.5, 5} give the same ollies.
  ctx.Read(j, "ollieHeights", m.ollieHeights, kLengthRange);
  // Used as they stand, unlike ollieHeights: the entry at the saved level is itself the height of
  // a ramp jump.
  ctx.Read(j, "verticalHeights", m.verticalHeights, kLengthRange);
  ctx.Read(j, "flipTrickValues", m.flipTrickValues, kTrickValueRange);
  ctx.Read(j, "grabTrickValues", m.grabTrickValues, kTrickValueRange);
  ctx.Read(j, "grindTrickValues", m.grindTrickValues, kTrickValueRange);
  ctx.Read(j, "manualTimeValues", m.manualTimeValues, kDurationRange);
  ctx.Read(j, "superOllieDurations", m.superOllieDurations, kDurationRange);
  ctx.Read(j, "coinMagnetDurations", m.coinMagnetDurations, kDurationRange);
  ctx.Read(j, "energyBoostDurations", m.energyBoostDurations, kDurationRange);
  ctx.Read(j, "scoreMultiplierDurations", m.scoreMultiplierDurations, kDurationRange);
  ctx.Read(j, "shieldDurations", m.shieldDurations, kDurationRange);
  ctx.ReadTemplate(j, "upgradeItemPrefab", m.upgradeItemPrefab);
  ctx.ReadTemplate(j, "upgradeTitlePrefab", m.upgradeTitlePrefab);
  ctx.ReadTemplate(j, "coinPrefab", m.coinPrefab);
  ctx.Read(j, "ollieSprite", m.ollieSprite);
  ctx.Read(j, "vertSprite", m.vertSprite);
  ctx.Read(j, "kickFlipSprite", m.kickFlipSprite);
  ctx.Read(j, "grabTrickSprite", m.grabTrickSprite);
  ctx.Read(j, "grindTrickSprite", m.grindTrickSprite);
  ctx.Read(j, "manualSprite", m.manualSprite);
}

// headstartLength covers a stretch of the whole run and takes the run range, while the two
// spacings are limited as ordinary lengths. Both costs are in coins.
void ReadModule(const json& j, ReadContext& ctx, GamePowerupsModule& m) {
  ctx.Read(j, "headstartLength", m.headstartLength, kRunDistanceRange);
  ctx.Read(j, "headstartCost", m.headstartCost, kCoinRange);
  ctx.Read(j, "scoreBoosterCost", m.scoreBoosterCost, kCoinRange);
  ctx.Read(j, "inGamePowerupSpacing", m.inGamePowerupSpacing, kLengthRange);
  ctx.Read(j, "inGameDailyChallengeSpacing", m.inGameDailyChallengeSpacing, kLengthRange);
  ctx.ReadTemplate(j, "powerupItemPrefab", m.powerupItemPrefab);
  ctx.Read(j, "coinMagnetSprite", m.coinMagnetSprite);
  ctx.Read(j, "superJumpSprite", m.superJumpSprite);
  ctx.Read(j, "shieldSprite", m.shieldSprite);
  ctx.Read(j, "scoreMultiplierSprite", m.scoreMultiplierSprite);
  ctx.Read(j, "energyBoostSprite", m.energyBoostSprite);
  ctx.Read(j, "headstartSprite", m.headstartSprite);
  ctx.Read(j, "scoreBoosterSprite", m.scoreBoosterSprite);
}

namespace {

/// "materials": {"bear_cocoa": {"fur": {material}, "shirt": {material}}, ...}
void ReadCharacterMaterials(const json& j, ReadContext& ctx, std::map<std::string, CharacterMaterial, std::less<>>& out) {
  const json* table = FieldReader::Member(j, "materials");
  if (table == nullptr) return;
  if (!table->is_object()) {
    ctx.Error("materials", "expected an object of colour schemes by name");
    return;
  }
  // A table that is present replaces the earlier schemes as a whole; an absent or malformed one
  // has already returned and left them alone.
  out.clear();
  // The json type keeps object members sorted by key, so schemes and slots arrive in alphabetical
  // order whatever their order in the file. Slots are appended in that order.
  for (const auto& [name, slots] : table->items()) {
    ctx.PushPath("materials." + name);
    if (!slots.is_object()) {
      // The empty field name makes the message point at the scheme, whose path was just pushed. No
      // entry is created for it, since out[name] is reached only in the other branch.
      ctx.Error("", "expected an object of materials by slot; scheme left out");
    } else {
      CharacterMaterial& scheme = out[name];
      for (const auto& [slot, material] : slots.items()) {
        if (!material.is_object()) {
          ctx.Error(slot, "expected a material object; slot left out");
          // Skipping here keeps the path balanced, because the slot's name is pushed only after
          // this test.
          continue;
        }
        ctx.PushPath(slot);
        // The slot is appended first and its material is then filled in place through the
        // reference that emplace_back returns. That reference is used up before the next append,
        // which could move the stored slots.
        ReadMaterial(material, scheme.slots.emplace_back(slot, Material{}).second, ctx);
        ctx.PopPath();
      }
    }
    ctx.PopPath();
  }
}

}  // namespace

// Items, colour schemes and store order are separate tables of one file. The colors read from an
// item belong to that skater, those read from j to the whole catalogue.
void ReadModule(const json& j, ReadContext& ctx, SkatersDataModule& m) {
  ctx.ReadRecords(j, "items", m.items, [&ctx](const json& e, Skater& s) {
    ctx.ReadEnum(e, "type", s.type, kSkaters);
    // ReadPrice takes the place of a plain read so that an item without a price is reported.
    ReadPrice(e, ctx, s.price);
    ctx.Read(e, "nameKey", s.nameKey);
    ctx.ReadTemplate(e, "gameplayPrefab", s.gameplayPrefab);
    ctx.ReadTemplate(e, "shopPrefab", s.shopPrefab);
    ctx.ReadTemplate(e, "thumbnailPrefab", s.thumbnailPrefab);
    ctx.Read(e, "variations", s.variations);
    ctx.Read(e, "colors", s.colors);
    ctx.Read(e, "gameplayMaterials", s.gameplayMaterials);
    ctx.Read(e, "uiMaterials", s.uiMaterials);
    ctx.Read(e, "thumbnailMaterials", s.thumbnailMaterials);
  });
  ReadCharacterMaterials(j, ctx, m.materials);
  // The lambda fits ReadEnum to the one-field object built by ReadValueList, which is why its key
  // is "type" and not "storeOrder".
  ReadValueList(j, "storeOrder", ctx, m.storeOrder,
                [&ctx](const json& entry, SkaterType& type) { return ctx.ReadEnum(entry, "type", type, kSkaters); });
  ctx.Read(j, "colors", m.colors);
  ctx.Read(j, "colorSliderColors", m.colorSliderColors);
  ctx.ReadTemplate(j, "shopItemPrefab", m.shopItemPrefab);
  ReadControllerName(j, "shopAnimatorController", ctx, m.shopAnimatorController);
  ReadControllerName(j, "gameEndAnimatorController", ctx, m.gameEndAnimatorController);
}

void ReadModule(const json& j, ReadContext& ctx, BoardsDataModule& m) {
  ctx.ReadRecords(j, "items", m.items, [&ctx](const json& e, Board& b) {
    // The result is not used: a board whose type cannot be read is logged, keeps its initial type
    // and still has its price and templates read.
    ReadBoardType(e, "type", ctx, b.type);
    ReadPrice(e, ctx, b.price);
    ctx.ReadTemplate(e, "gameplayPrefab", b.gameplayPrefab);
    ctx.ReadTemplate(e, "shopPrefab", b.shopPrefab);
  });
  // Here the result of ReadBoardType decides whether the entry is kept, so a bad name is dropped
  // from the order and the boards after it move up.
  ReadValueList(j, "storeOrder", ctx, m.storeOrder,
                [&ctx](const json& entry, BoardType& type) { return ReadBoardType(entry, "type", ctx, type); });
  ctx.ReadTemplate(j, "shopItemPrefab", m.shopItemPrefab);
  ReadControllerName(j, "shopAnimatorController", ctx, m.shopAnimatorController);
  ReadControllerName(j, "gameEndAnimatorController", ctx, m.gameEndAnimatorController);
}

void ReadModule(const json& j, ReadContext& ctx, MissionsDataModule& m) {
  // The order of the entries matters to GetDailyChallengeItem: it returns the first match, and the
  // first entry of all stands in for a type that has none.
  ctx.ReadRecords(j, "dailyChallengeItems", m.dailyChallengeItems,
              [&ctx](const json& e, DailyChallengeItemDefinition& d) {
                ctx.ReadEnum(e, "itemType", d.itemType, kFoods);
                ctx.ReadTemplate(e, "prefab", d.prefab);
                ctx.ReadTemplate(e, "prefabUI", d.prefabUI);
              });
  ctx.Read(j, "dailyChallengeReward", m.dailyChallengeReward, kCoinRange);
  ctx.Read(j, "dailyChallengeTarget", m.dailyChallengeTarget, kCountRange);
  ctx.Read(j, "dailyMeterFillSprite", m.dailyMeterFillSprite);
  ctx.Read(j, "dailyMeterCompleteSprite", m.dailyMeterCompleteSprite);
}

// Prefabs go through ReadTemplate; for the other fields the member's type selects how Read takes
// the value, so changing that type also changes what the file must contain.
void ReadModule(const json& j, ReadContext& ctx, UIAssetModule& m) {
  ctx.ReadTemplate(j, "gameEndStatPrefab", m.gameEndStatPrefab);
  ctx.ReadTemplate(j, "gameEndStatPrefabAlt", m.gameEndStatPrefabAlt);
  ctx.ReadTemplate(j, "gameEndStatSeparatorPrefab", m.gameEndStatSeparatorPrefab);
  ctx.ReadTemplate(j, "comboTrickItemPrefab", m.comboTrickItemPrefab);
  ctx.ReadTemplate(j, "comboBoxPrefab", m.comboBoxPrefab);
  ctx.ReadTemplate(j, "statItemPrefab", m.statItemPrefab);
  ctx.ReadTemplate(j, "statItemPrefabAlt", m.statItemPrefabAlt);
  ctx.ReadTemplate(j, "leaderboardPanelPrefab", m.leaderboardPanelPrefab);
  ctx.ReadTemplate(j, "leaderboardEntryPrefab", m.leaderboardEntryPrefab);
  ctx.ReadTemplate(j, "leaderboardEntryAltPrefab", m.leaderboardEntryAltPrefab);
  ctx.Read(j, "tabBasic", m.tabBasic);
  ctx.Read(j, "tabPressed", m.tabPressed);
  ctx.Read(j, "segmentBasic", m.segmentBasic);
  ctx.Read(j, "segmentPressed", m.segmentPressed);
  ctx.Read(j, "segmentAltBasic", m.segmentAltBasic);
  ctx.Read(j, "segmentAltPressed", m.segmentAltPressed);
  ctx.Read(j, "segmentCharBasic", m.segmentCharBasic);
  ctx.Read(j, "segmentCharPressed", m.segmentCharPressed);
  ctx.Read(j, "lightText", m.lightText);
  ctx.Read(j, "darkText", m.darkText);
  ctx.Read(j, "trickMeterColors", m.trickMeterColors);
  ctx.Read(j, "energyMeterColors", m.energyMeterColors);
}

// The revive price takes the coin range and, unlike the price of a catalogue item, may be left
// out.
void ReadModule(const json& j, ReadContext& ctx, VirtualProductsModule& m) {
  ctx.Read(j, "revivePrice", m.revivePrice, kCoinRange);
}

void ReadModule(const json& j, ReadContext& ctx, AppDataModule& m) {
  ctx.Read(j, "privacyPolicyLink", m.privacyPolicyLink);
  ctx.Read(j, "eulaLink", m.eulaLink);
  ctx.Read(j, "moreGamesLink", m.moreGamesLink);
  ctx.Read(j, "googleAdsID", m.googleAdsID);
  ctx.Read(j, "googleAdBanner", m.googleAdBanner);
  ctx.Read(j, "googleAdInterstitial", m.googleAdInterstitial);
  // The keys appID and appStoreURL differ from the members they fill. The file depends on the
  // keys, so renaming a member must leave them as they are.
  ctx.Read(j, "appID", m.appIdentifier);
  ctx.Read(j, "appStoreURL", m.appStoreLink);
}

void ReadModule(const json& j, ReadContext& ctx, RewardAdsModule& m) {
  ctx.Read(j, "defaultRewardedAdID", m.defaultRewardedAdID);
}

void ReadModule(const json& j, ReadContext& ctx, LeaderboardsDataModule& m) {
  ctx.Read(j, "trophy1Sprite", m.trophy1Sprite);
  ctx.Read(j, "trophy2Sprite", m.trophy2Sprite);
  ctx.Read(j, "trophy3Sprite", m.trophy3Sprite);
  // The file names a leaderboard by what it ranks: "gameplay" fills the high-score id and "combo"
  // the best-combo id.
  ctx.Read(j, "gameplay", m.highScoreLeaderboardId);
  ctx.Read(j, "combo", m.bestComboLeaderboardId);
}

void ReadModule(const json& j, ReadContext& ctx, TutorialDataModule& m) {
  ctx.ReadTemplate(j, "tilePrefab", m.tilePrefab);
  ctx.ReadTemplate(j, "steeringTilePrefab", m.steeringTilePrefab);
  ctx.ReadTemplate(j, "jumpingTilePrefab", m.jumpingTilePrefab);
  ctx.ReadTemplate(j, "kickFlipTilePrefab", m.kickFlipTilePrefab);
  ctx.ReadTemplate(j, "grabTrickTilePrefab", m.grabTrickTilePrefab);
  ctx.ReadTemplate(j, "manualTilePrefab", m.manualTilePrefab);
  // The tutorial's start may lie on either side of the origin, whereas the minZ of the regular
  // course is limited to 0 or less.
  ctx.Read(j, "minZ", m.minZ, kCourseReachRange);
  ctx.Read(j, "reviveMinZ", m.reviveMinZ, kCourseReachRange);
}

void ReadModule(const json& j, ReadContext& ctx, AudioDataModule& m) {
  ctx.Read(j, "gameplayIntroMusicClip", m.gameplayIntroMusicClip);
  ctx.Read(j, "gameplayMusicClip", m.gameplayMusicClip);
  ctx.Read(j, "menuMusicClip", m.menuMusicClip);
  ctx.Read(j, "buttonClickClip", m.buttonClickClip);
  ctx.ReadRecords(j, "soundSetups", m.soundSetups, [&ctx](const json& e, SoundSetup& s) {
    ctx.ReadEnum(e, "type", s.type, kSounds);
    ctx.Read(e, "clip", s.clip);
    // The count is tested only when the file gave one. A value of 0 is logged and raised to 1, so
    // a sound that is set up has at least one source to play on.
    if (ctx.Read(e, "maxSourceCount", s.maxSourceCount) && s.maxSourceCount < 1) {
      ctx.Error("maxSourceCount", "must be at least 1; 1 is used");
      s.maxSourceCount = 1;
    }
    ctx.Read(e, "loop", s.loop);
    ctx.Read(e, "defaultVolume", s.defaultVolume, kFractionRange);
  });
}

}  // namespace gv
