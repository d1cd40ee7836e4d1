#include "run/skater/PlayerContacts.h"

#include <array>
#include <cmath>
#include <string_view>

#include "audio/SoundPlayer.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/physics/BoxVolume.h"
#include "core/physics/PhysicsWorld.h"
#include "core/scene/Scene.h"
#include "core/templates/ComponentRegistry.h"
#include "run/control/RunReport.h"
#include "run/skater/CourseContacts.h"
#include "run/skater/Player.h"
#include "run/tuning/ConstantsController.h"
#include "tutorial/TutorialErrorSensor.h"

namespace gv {

namespace {

constexpr size_t kMagnetHitCapacity = 16;
// The magnet's reach: a flat box over the whole course around the skater's resting place, cast
// upward so it covers everything from the ground to this height.
const Vec3 kMagnetHalfExtents{50.0f, 0.1f, 4.0f};
constexpr float kMagnetHeight = 30.0f;
// Attracted pickups close in at this many times their distance per second, never slower than
// kMagnetMinSpeed along an axis, and aim this far above the skater's feet.
constexpr float kMagnetPullFactor = 10.0f;
constexpr float kMagnetMinSpeed = 6.0f;
constexpr float kMagnetAimHeight = 1.0f;

// Levels between a pickup's trigger and the node that is the pickup: coins and powerups carry
// the trigger on a child; a food item sits inside its holder's daily item and its art.
constexpr int kPickupDepth = 1;
constexpr int kFoodDepth = 3;

struct PowerupPickup {
  std::string_view tag;
  void (PlayerPoints::*enable)();
};
constexpr std::array<PowerupPickup, 5> kPowerups{{
    {"P_CoinMagnet", &PlayerPoints::EnableCoinMagnet},
    {"P_ScoreDouble", &PlayerPoints::EnableScoreMultiplier},
    {"P_Energy", &PlayerPoints::EnableEnergyPower},
    {"P_Shield", &PlayerPoints::EnableShield},
    {"P_SuperJump", &PlayerPoints::EnableSuperJump},
}};

// Energy items are left where they are: the skater must steer for them.
bool IsAttracted(std::string_view tag) {
  for (std::string_view attracted :
       {"P_CoinMagnet", "P_SuperCoin", "P_ScoreDouble", "P_Coin", "P_FoodItem", "P_Shield", "P_SuperJump"}) {
    if (tag == attracted) return true;
  }
  return false;
}

Node* Ancestor(Node& node, int levels) {
  Node* n = &node;
  for (int i = 0; i < levels && n != nullptr; ++i) n = n->Parent();
  return n;
}

float Pull(float from, float to, float deltaTime) {
  const float gap = std::fabs(to - from);
  return MoveTowards(from, to, std::fmax(gap * kMagnetPullFactor, kMagnetMinSpeed) * deltaTime);
}

}  // namespace

PlayerContacts::PlayerContacts() { coinMagnetHitBufferList.reserve(kMagnetHitCapacity); }

Player* PlayerContacts::ActiveSkater() const {
  Player* skater = GetNode().GetComponent<Player>();
  if (skater == nullptr || !skater->IsActiveAndEnabled() || !skater->mover.IsBound()) return nullptr;
  return skater;
}

void PlayerContacts::OnTriggerEnter(BoxVolume& trigger) {
  Player* skater = ActiveSkater();
  if (skater == nullptr) return;
  const std::string& tag = trigger.tag;
  if (tag == "P_Coin") {
    CollectCoins(*skater, trigger, 1);
    return;
  }
  if (tag == "P_SuperCoin") {
    CollectCoins(*skater, trigger, ConstantsController::Shared().points.superCoinValue);
    return;
  }
  if (tag == "P_FoodItem") {
    CollectFood(*skater, trigger);
    return;
  }
  for (const PowerupPickup& powerup : kPowerups) {
    if (tag == powerup.tag) {
      CollectPowerup(*skater, trigger, powerup.enable);
      return;
    }
  }
  CourseContacts::OnEnter(trigger, {GetNode(), skater->mover, *skater, waterSplashPrefab});
}

void PlayerContacts::OnTriggerStay(BoxVolume& trigger) {
  if (Player* skater = ActiveSkater()) CourseContacts::OnStay(trigger, skater->mover);
}

void PlayerContacts::CollectCoins(Player& skater, BoxVolume& coin, int amount) {
  SoundPlayer::Shared().PlaySound(SoundType::Collect_Coin, coin.GetNode().WorldPosition());
  RemovePickup(coin, kPickupDepth);
  skater.coins += amount;
  if (skater.mover.settings.reportsMissions) RunReport::Shared().ReportCoinCollect(amount);
}

void PlayerContacts::CollectPowerup(Player& skater, BoxVolume& item, void (PlayerPoints::*enable)()) {
  // A powerup taken while it runs starts its full time again.
  (skater.points.*enable)();
  ++skater.powerupsCollected;
  RemovePickup(item, kPickupDepth);
}

void PlayerContacts::CollectFood(Player& skater, BoxVolume& item) {
  RemovePickup(item, kFoodDepth);
  // Once the day's target is reached, food pays a coin instead.
  if (!RunReport::Shared().ReportFoodItemCollected()) {
    skater.coins += 1;
    skater.coinsFromFood += 1;
  }
  skater.food += 1;
}

void PlayerContacts::RemovePickup(BoxVolume& trigger, int depth) {
  trigger.SetEnabled(false);
  Node& triggerNode = trigger.GetNode();
  Node* pickup = Ancestor(triggerNode, depth);
  Node* holder = pickup != nullptr ? pickup->Parent() : nullptr;
  if (holder == nullptr) {
    DevLog::Error(triggerNode.Name(), "a pickup's trigger lies fewer levels below its holder than its kind needs; "
                                      "the trigger is switched off and the pickup stays in the scene");
    return;
  }
  CourseContacts::SpawnEffect(coinCollectParticlePrefab, *holder, triggerNode.WorldPosition());
  pickup->GetScene().Destroy(*pickup);
}

void PlayerContacts::UpdateCoinMagnet(float deltaTime) {
  const Player* skater = ActiveSkater();
  if (skater == nullptr) return;
  PhysicsWorld::Shared().BoxCastAll(Vec3::Zero(), kMagnetHalfExtents, Quat::Identity(), Vec3::Up(), kMagnetHeight,
                                    coinMagnetHitBufferList, kAllLayers, TriggerQuery::Include);
  const Vec3 target = skater->Position();
  const float aheadZ = target.z + skater->mover.TargetVelocity().z * deltaTime;
  for (const PhysicsHit& hit : coinMagnetHitBufferList) {
    if (!hit.isTrigger || hit.volume == nullptr || !IsAttracted(hit.volume->tag)) continue;
    Node* item = hit.volume->GetNode().Parent();
    if (item == nullptr) continue;
    const Vec3 at = item->WorldPosition();
    item->SetWorldPosition({Pull(at.x, target.x, deltaTime), Pull(at.y, target.y + kMagnetAimHeight, deltaTime),
                            std::fmax(at.z, aheadZ)});
  }
}

void RegisterContactComponents(ComponentRegistry& registry) {
  registry.Register<PlayerContacts>();
  registry.Register<TutorialErrorSensor>();
}

}  // namespace gv
