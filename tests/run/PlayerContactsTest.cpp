/*
 * Puts shipped course templates and hand-made trigger boxes in the skater's way and checks what
 * touching them does to coins, missions, powerups, sounds, effects and the run itself. A test
 * loads the run, places something with Place or AddTrigger, advances with Steps, and then reads
 * the skater, its points, the recorded sounds and the saved game data. The step is where the
 * contact happens, so whatever is compared afterwards has to be captured before it. Touched things
 * are often removed in that step, which is why tests hold a NodeRef and ask it whether the node
 * still exists.
 */
#include <algorithm>
#include <cmath>

#include "core/log/DevLog.h"
#include "core/templates/TemplateLibrary.h"
#include "persistence/DB.h"
#include "progression/DailyChallengeController.h"
#include "run/skater/PlayerContacts.h"
#include "tests/run/RunFixture.h"
#include "tutorial/TutorialErrorSensor.h"
#include "tutorial/TutorialRun.h"

namespace gv::test {
namespace {

// Matches the key "0" under which the fixture saves its mission, so the two must change together.
constexpr int kCoinsSlot = 0;
// Where the standing skater's box is: a pickup placed here is touched in the next step.
const Vec3 kAtSkater{0.0f, 1.2f, 0.0f};

/// A tutorial that remembers the mistake zones it was told about.
class RecordingTutorial final : public ComponentOf<RecordingTutorial>, public TutorialRun {
 public:
  static constexpr std::string_view kTypeName = "RecordingTutorial";
  void Setup() override {}
  void FixedUpdateFrame() override {}
  // Keeps addresses rather than copies, so a test can check that the very sensor it made was
  // passed. The pointers are not owned and hold only while the zone's node lives.
  void ReviveTutorial(const TutorialErrorSensor& errorSensor) override { revivedAt.push_back(&errorSensor); }
  std::vector<const TutorialErrorSensor*> revivedAt;
};

class PlayerContactsTest : public RunFixture {
 protected:
  // Runs before the test body, so the mission is already in the save when the test calls Load.
  PlayerContactsTest() {
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] { saved.MissionsData.SetValue("0", "14|2|100000|0"); });
  }

  /// A shipped template copied under a holder node that scrolls with the course, its root at a
  /// world position. Returns the copy's root.
  Node& Place(std::string_view templateName, Vec3 at) {
    // The holder takes the world position and the copy sits at its local zero, so the copy's root
    // lands exactly at the requested point. The holder also outlives a collected pickup, which
    // lets tests look beneath it for the collect effect.
    Node& holder = engine->GetScene().CreateNode("Holder", &TileAt(at.z));
    holder.SetWorldPosition(at);
    const Node* source = engine->Templates().Get(templateName);
    // A fatal ASSERT needs a function returning void, and this one returns a reference, so the
    // check is an EXPECT that names the template.
    EXPECT_NE(source, nullptr) << templateName;
    Node& copy = engine->GetScene().Instantiate(*source, &holder);
    copy.SetLocalPosition(Vec3::Zero());
    return copy;
  }
  /// A trigger box with a tag on the course.
  BoxVolume& AddTrigger(const std::string& name, Vec3 center, Vec3 size, std::string tag) {
    BoxVolume& box = AddBox(name, center, size, std::move(tag));
    box.isTrigger = true;
    return box;
  }
  // Looks at direct children only and returns the first match, or null if there is none. An effect
  // nested any deeper would count as missing.
  Node* ChildNamed(const Node& parent, std::string_view name) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      if (parent.Child(i)->Name() == name) return parent.Child(i);
    }
    return nullptr;
  }
  void SetDailyChallenge(int progress, int target) {
    GameData& saved = *GameData::Shared();
    // Progress and target go into one batch, so they are saved together as a pair.
    DB::BatchSave(saved, [&] {
      saved.CurrentDailyChallengeProgress.SetValue(progress);
      saved.CurrentDailyChallengeTarget.SetValue(target);
    });
  }
  PlayerContacts& Contacts() { return *skater->GetNode().GetComponent<PlayerContacts>(); }
};

/// The first tagged box volume in a template, and how many levels below the template's root it is.
struct TaggedVolume {
  // Stays null when the search finds nothing; the depth then has no meaning.
  const BoxVolume* volume = nullptr;
  int depth = 0;
};
// Checks the node before its children and goes down each child fully before the next, so a deep
// volume under an early child wins over a shallow one under a later child. Boxes without a tag are
// passed over. For a coin, the root is depth 0 and the trigger on its child is depth 1.
TaggedVolume FindTagged(const Node& node, int depth = 0) {
  if (const auto* volume = node.GetComponent<BoxVolume>(); volume != nullptr && !volume->tag.empty()) {
    return {volume, depth};
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (TaggedVolume found = FindTagged(*node.Child(i), depth + 1); found.volume != nullptr) return found;
  }
  return {};
}

// Reads the templates without placing them, so a failure here points at the shipped data and not
// at the reaction to a touch. The depth matters because removal starts from the trigger and takes
// the pickup above it: a trigger at another level would take away too little or too much.
TEST_F(PlayerContactsTest, ShippedPickupsCarryTheTriggerTheirReactionRemoves) {
  Load();
  struct Case {
    std::string pickup;
    const char* tag;
    int depth;  ///< levels from the pickup's root to its trigger
  };
  std::vector<Case> cases = {
      {"course/pickups/coin", "P_Coin", 1},
      {"course/pickups/super_coin", "P_SuperCoin", 1},
      {"course/pickups/powerup_coin_magnet", "P_CoinMagnet", 1},
      {"course/pickups/powerup_score_double", "P_ScoreDouble", 1},
      {"course/pickups/powerup_energy", "P_Energy", 1},
      {"course/pickups/powerup_shield", "P_Shield", 1},
      {"course/pickups/powerup_super_jump", "P_SuperJump", 1},
  };
  // Food hangs inside the daily item that shows it, one level below its own root.
  for (int type = 0; type < 6; ++type) {
    cases.push_back({"course/pickups/food_" + std::to_string(type), "P_FoodItem", 2});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickup);
    const Node* source = engine->Templates().Get(c.pickup);
    ASSERT_NE(source, nullptr);
    const TaggedVolume trigger = FindTagged(*source);
    // Ends the test before the null volume would be read below.
    ASSERT_NE(trigger.volume, nullptr);
    EXPECT_EQ(trigger.volume->tag, c.tag);
    EXPECT_TRUE(trigger.volume->isTrigger);
    EXPECT_EQ(trigger.volume->layer, kLayerPickup);
    EXPECT_EQ(trigger.depth, c.depth);
  }
  // What the course actually lays: coin lines' coins and the day's food.
  EXPECT_EQ(FindTagged(*Constants().upgrades.coinPrefab.Get()).volume->tag, "P_Coin");
  // Reaches the food through the tuning instead of by template name, so this also covers the link
  // from each of the six item types to its prefab.
  for (int type = 0; type < 6; ++type) {
    const Node* food = Constants().missions.GetDailyChallengeItem(DailyChallengeItemType(type)).prefab.Get();
    ASSERT_NE(food, nullptr) << type;
    EXPECT_EQ(FindTagged(*food).volume->tag, "P_FoodItem") << type;
  }
}

// All pickups are met in one run, so coins, missions, sounds and powerups pile up from case to
// case. Each case therefore notes the totals beforehand and checks only the difference.
TEST_F(PlayerContactsTest, EachPickupIsCollectedWithItsRewardEffectAndSound) {
  Load();
  const int superCoin = Constants().points.superCoinValue;
  // With a value of 1, the super coin case could not tell a super coin from a plain one.
  ASSERT_GT(superCoin, 1);
  const UpgradesDataModule& upgrades = Constants().upgrades;
  using Durations = std::vector<float> UpgradesDataModule::*;
  struct Case {
    const char* pickup;
    int coins;  ///< added to the run's coins and to coin missions
    int coinSounds;
    // Pointers to members let one loop check five different timers against their own duration
    // lists. A null timer marks a plain coin pickup and skips the powerup checks.
    float PlayerPoints::*timer;  ///< the powerup started, or none
    Durations durations;         ///< its durations by upgrade level
  };
  // The magnet comes last: it would pull the later pickups away from where they were placed.
  const Case cases[] = {
      {"course/pickups/coin", 1, 1, nullptr, nullptr},
      {"course/pickups/super_coin", superCoin, 1, nullptr, nullptr},
      {"course/pickups/powerup_score_double", 0, 0, &PlayerPoints::scoreMultiplierTimeLeft,
       &UpgradesDataModule::scoreMultiplierDurations},
      {"course/pickups/powerup_energy", 0, 0, &PlayerPoints::energyBoostTimeLeft,
       &UpgradesDataModule::energyBoostDurations},
      {"course/pickups/powerup_shield", 0, 0, &PlayerPoints::shieldTimeLeft, &UpgradesDataModule::shieldDurations},
      {"course/pickups/powerup_super_jump", 0, 0, &PlayerPoints::superJumpTimeLeft,
       &UpgradesDataModule::superOllieDurations},
      {"course/pickups/powerup_coin_magnet", 0, 0, &PlayerPoints::coinMagnetTimeLeft,
       &UpgradesDataModule::coinMagnetDurations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickup);
    const int coinsBefore = skater->coins;
    const int missionBefore = MissionProgress(MissionSlot(kCoinsSlot));
    const int soundsBefore = sounds.Of(SoundType::Collect_Coin).plays;
    const int powerupsBefore = skater->powerupsCollected;
    Node& pickup = Place(c.pickup, kAtSkater);
    // The pickup is gone after the step, so its reference must not be used then. The holder and
    // the trigger's position are read now for the same reason.
    const NodeRef pickupRef(&pickup);
    Node& holder = *pickup.Parent();
    // The trigger is the root's first child and may sit away from the root, and it is the
    // trigger's position where the sound and the effect are expected.
    const Vec3 triggerAt = pickup.Child(0)->WorldPosition();

    Steps(1);
    EXPECT_EQ(pickupRef.Get(), nullptr) << "the pickup is removed";
    EXPECT_EQ(skater->coins - coinsBefore, c.coins);
    EXPECT_EQ(MissionProgress(MissionSlot(kCoinsSlot)) - missionBefore, c.coins);
    EXPECT_EQ(sounds.Of(SoundType::Collect_Coin).plays - soundsBefore, c.coinSounds);
    if (c.coinSounds > 0) { EXPECT_EQ(sounds.Of(SoundType::Collect_Coin).lastPosition, triggerAt); }
    EXPECT_EQ(skater->powerupsCollected - powerupsBefore, c.timer != nullptr ? 1 : 0);
    // Index 0 is the duration at upgrade level 0. The timer must still be full after the step, so
    // no countdown may follow the touch within it.
    if (c.timer != nullptr) { EXPECT_FLOAT_EQ(skater->points.*(c.timer), (upgrades.*(c.durations))[0]); }
    // Each case has a holder of its own, so an effect left by an earlier pickup cannot pass for
    // this one.
    const Node* effect = ChildNamed(holder, "CoinCollect");
    ASSERT_NE(effect, nullptr) << "the collect effect stays on the course where the pickup was";
    EXPECT_EQ(effect->WorldPosition(), triggerAt);
  }
  // Starting one powerup must not cancel those started before it, so all five still run at the
  // end.
  EXPECT_TRUE(skater->points.HasCoinMagnet() && skater->points.HasScoreMultiplier() &&
              skater->points.HasEnergyBoost() && skater->points.HasShield() && skater->points.HasSuperJump());
}

TEST_F(PlayerContactsTest, APickupIsTakenOnceWhateverStaysInTheSkatersBox) {
  Load();
  // A coin whose trigger hangs straight under the scene root lacks the holder it is removed
  // from: it stays in the scene, overlapping the skater for many steps.
  Node& coin = engine->GetScene().Instantiate(*engine->Templates().Get("course/pickups/coin"));
  coin.SetWorldPosition(kAtSkater);
  Node& bare = engine->GetScene().CreateNode("BareCoinTrigger");
  bare.SetWorldPosition(kAtSkater);
  BoxVolume& trigger = bare.AddComponent<BoxVolume>();
  trigger.tag = "P_Coin";
  trigger.isTrigger = true;
  trigger.layer = kLayerPickup;

  Steps(30);
  // One coin comes from the pickup that is removed and one from the bare trigger that stays.
  // Counting the bare trigger again in each of the 30 steps would give far more than 2.
  EXPECT_EQ(skater->coins, 2);
  // Its node stays in the scene, so the trigger being switched off is what keeps it from being
  // taken again.
  EXPECT_FALSE(trigger.Enabled());
  EXPECT_TRUE(DevLog::Contains("BareCoinTrigger"));

  // The skater component switched off collects nothing.
  skater->SetEnabled(false);
  // A super coin is worth more than one coin, so any collection would show in the total, which has
  // to stay at 2.
  Place("course/pickups/super_coin", kAtSkater);
  Steps(3);
  EXPECT_EQ(skater->coins, 2);
}

TEST_F(PlayerContactsTest, FoodCountsTowardTheDailyChallengeThenPaysCoins) {
  Load();
  // Starts one short of the target. The first food raises progress from 1 to 2, and the second and
  // third find the challenge complete and pay one coin each: 3 food, progress 2, 2 coins.
  SetDailyChallenge(1, 2);
  int coinSounds = sounds.Of(SoundType::Collect_Coin).plays;
  for (int item = 0; item < 3; ++item) {
    // A daily item shows the day's food once its tile is laid; the skater meets it there.
    Node& spot = *Place("course/pickups/daily_item", {0.0f, 0.0f, 40.0f}).Parent();
    // The item is laid 40 units ahead, out of reach, so this step swaps in the food without a
    // touch. Only then is it moved onto the skater.
    Steps(1);
    Node& dailyItem = *spot.Child(0);
    const NodeRef dailyItemRef(&dailyItem);
    ASSERT_EQ(dailyItem.ChildCount(), 1u) << "the food replaced the placeholder";
    dailyItem.SetWorldPosition(kAtSkater);
    Steps(1);
    EXPECT_EQ(dailyItemRef.Get(), nullptr) << "the whole daily item goes";
    EXPECT_NE(ChildNamed(spot, "CoinCollect"), nullptr);
  }
  EXPECT_EQ(skater->food, 3);
  EXPECT_EQ(GameData::Shared()->CurrentDailyChallengeProgress.Value(), 2) << "the target is not passed";
  EXPECT_EQ(skater->coins, 2);
  EXPECT_EQ(skater->coinsFromFood, 2);
  EXPECT_EQ(MissionProgress(MissionSlot(kCoinsSlot)), 0) << "coins paid for food are no collected coins";
  // Paying coins for food must not play the coin sound either.
  EXPECT_EQ(sounds.Of(SoundType::Collect_Coin).plays, coinSounds);
}

TEST_F(PlayerContactsTest, TheMagnetPullsPickupsFromAcrossTheCourseButNotEnergy) {
  Load();
  StartRunning();
  skater->points.EnableCoinMagnet();
  // Both 40 units to the side, a little ahead, inside the magnet's band.
  Node& coin = Place("course/pickups/coin", {40.0f, 1.0f, 3.0f});
  Node& energy = Place("course/pickups/powerup_energy", {-40.0f, 1.0f, 3.0f});
  const NodeRef coinRef(&coin);
  // The least the coin must close in per step, from a speed of 6 units a second: 0.1 units at 60
  // steps a second.
  const float minStep = 6.0f * kStep;
  float lastX = coin.WorldPosition().x;
  int steps = 0;
  // The cap makes a coin that never arrives fail the test instead of hanging it.
  while (coinRef.Get() != nullptr && steps < 120) {
    Steps(1);
    ++steps;
    if (const Node* pulled = coinRef.Get()) {
      const Vec3 at = pulled->WorldPosition();
      // The coin has to come closer by at least the minimum step, but never needs to go past the
      // skater. The max takes over near the end, when a whole step would overshoot the skater's
      // own x.
      EXPECT_LE(at.x, std::max(lastX - minStep, skater->Position().x) + 1e-4f) << "step " << steps;
      EXPECT_GE(at.z, skater->Position().z - 1e-3f) << "the coin never falls behind the skater, step " << steps;
      lastX = at.x;
    }
  }
  EXPECT_EQ(coinRef.Get(), nullptr) << "the coin reached the skater";
  // The minimum speed alone would bring the coin only 3 units in 30 steps, so this bound asks for
  // well over 1 unit a step on average.
  EXPECT_LT(steps, 30) << "40 units pulled in well under half a second";
  EXPECT_EQ(skater->coins, 1);
  EXPECT_FLOAT_EQ(energy.WorldPosition().x, -40.0f) << "energy items stay where they are";
}

// Crosses both zone tags with no protection, a shield and a headstart; only the unprotected runs
// may be lost. A shield is spent by the contact, and water is removed and splashes whether or not
// the run survives.
TEST_F(PlayerContactsTest, WaterAndLoseZonesEndTheRunUnlessAShieldOrHeadstartCarriesIt) {
  struct Case {
    const char* tag;
    bool shield;
    bool headstart;
    bool lost;
  };
  for (const Case c : {Case{"Obj_Water", false, false, true}, Case{"Obj_Water", true, false, false},
                       Case{"Obj_Water", false, true, false}, Case{"Obj_Lose", false, false, true},
                       Case{"Obj_Lose", true, false, false}, Case{"Obj_Lose", false, true, false}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.shield ? " with shield" : "") + (c.headstart ? " in a headstart" : ""));
    // Each case starts its own engine, since a lost run or a running headstart would spoil the
    // next case, and the water sound is expected exactly once per case.
    StartEngine();
    Load();
    StartRunning();
    if (c.shield) skater->points.EnableShield();
    if (c.headstart) skater->points.EnablePregameHeadstart();
    int losses = 0;
    skater->PlayerLost.Subscribe([&] { ++losses; });
    // Met in the next step, while a headstart still runs.
    BoxVolume& zone = AddTrigger("Zone", {0.0f, 0.3f, 1.2f}, {30.0f, 1.0f, 2.0f}, c.tag);
    // Read now because water is removed on contact. The box is centred at 0.3 and 1 high, so its
    // top lies at 0.8.
    const float surface = zone.WorldBounds().Max().y;
    const NodeRef zoneRef(&zone.GetNode());
    const bool water = std::string_view(c.tag) == "Obj_Water";
    // Stops as soon as the contact shows: the zone is gone, the run is lost or the shield is
    // spent. A lose zone met in a headstart need not show any of these, so the limit of 60 steps
    // ends that case.
    for (int i = 0; i < 60 && zoneRef.Get() != nullptr && losses == 0 && !(c.shield && !skater->points.HasShield());
         ++i) {
      Steps(1);
    }
    EXPECT_EQ(skater->HasLost(), c.lost);
    EXPECT_EQ(losses, c.lost ? 1 : 0);
    if (c.shield) { EXPECT_FALSE(skater->points.HasShield()) << "the shield is used up"; }
    if (c.lost) { EXPECT_EQ(skater->points.totalBailsInGame, 1); }
    if (!water) continue;
    EXPECT_EQ(zoneRef.Get(), nullptr) << "the water is gone for whoever comes next";
    EXPECT_EQ(sounds.Of(SoundType::Land_Water).plays, 1);
    // The splash is looked for beside the skater, because the water's own node no longer exists.
    const Node* splash = ChildNamed(*skater->GetNode().Parent(), "WaterSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->WorldPosition().y, surface);
  }
}

TEST_F(PlayerContactsTest, ASecondLoopEnteredWhileRidingOneIsIgnored) {
  Load();
  StartRunning();
  const Loop* first = Place("course/pieces/loop", {0.0f, 0.0f, 10.0f}).Child(0)->GetComponent<Loop>();
  // A second loop's trigger inside the first one's span, met while the first is ridden.
  BoxVolume& inner = AddTrigger("InnerLoop", {0.0f, 5.0f, 14.0f}, {4.0f, 10.0f, 2.0f}, "T_Loop");
  Loop& second = inner.GetNode().AddComponent<Loop>();
  second.loopCollider = CompRef<BoxVolume>(&inner);
  second.circumference = 31.4f;
  bool entered = false;
  for (int i = 0; i < 90; ++i) {
    Steps(1);
    const Loop* riding = Motion().LoopRidden();
    // Checked in each step, so even a brief switch to the second loop fails.
    ASSERT_NE(riding, &second) << "step " << i;
    if (riding == first) entered = true;
  }
  // Without this the test would also pass if the skater never rode a loop at all.
  EXPECT_TRUE(entered);
}

TEST_F(PlayerContactsTest, SteeringIntoAPipeLowOnItsCurveRidesItUnderControl) {
  Load();
  StartRunning();
  // A pipe rising to the right, its foot just right of the skater.
  Place("course/pieces/quarter_pipe_right", {2.0f, 0.0f, -5.0f});
  skater->SetSteeringAmount(Constants().player.maxSteeringMagnitude);
  // Waits for the contact instead of a fixed number of steps; the assertion after it catches a
  // pipe that is never reached.
  for (int i = 0; i < 60 && !Motion().RidesQuarterPipe(); ++i) Steps(1);
  ASSERT_TRUE(Motion().RidesQuarterPipe());
  EXPECT_TRUE(Motion().QuarterPipeDirectionIsUp());
  EXPECT_GT(skater->SteeringAmount(), 0.0f);
  // Compares with the steering as it is now, not with the maximum set earlier, because the amount
  // may have changed on the way to the pipe.
  EXPECT_FLOAT_EQ(Motion().QuarterPipeMovementSpeed(),
                  skater->SteeringAmount() * Constants().player.quarterPipeInputFactor);
}

TEST_F(PlayerContactsTest, AMistakeZoneRestartsTheTutorialStepAtItsSensor) {
  Load();
  Node& recorded = engine->GetScene().CreateNode("RecordedTutorial");
  // The tutorial has to be registered and its component added before the step in which the zones
  // are met.
  SceneController::Shared()->gameplayTutorialController = NodeRef(&recorded);
  RecordingTutorial& tutorial = recorded.AddComponent<RecordingTutorial>();
  BoxVolume& zone = AddTrigger("MistakeZone", kAtSkater, {2.0f, 2.0f, 2.0f}, "Tutorial_Error");
  const TutorialErrorSensor& sensor = zone.GetNode().AddComponent<TutorialErrorSensor>();
  // Lies in the same place, so both zones are met in one step. This one must leave a log line
  // naming it and must not restart anything, which keeps the recorded calls at one.
  AddTrigger("ZoneWithoutSensor", kAtSkater, {2.0f, 2.0f, 2.0f}, "Tutorial_Error");
  Steps(1);
  ASSERT_EQ(tutorial.revivedAt.size(), 1u);
  EXPECT_EQ(tutorial.revivedAt[0], &sensor);
  EXPECT_TRUE(DevLog::Contains("ZoneWithoutSensor"));
}

}  // namespace
}  // namespace gv::test
