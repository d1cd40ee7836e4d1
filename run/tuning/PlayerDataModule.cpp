/*
 * Turns saved upgrade levels and tuned heights into jump heights, take-off speeds and manual time.
 * Nothing is cached, so a newly bought level or a changed gravity counts at the next call.
 */
#include "run/tuning/PlayerDataModule.h"

#include <cmath>

#include "run/tuning/UpgradeLevels.h"

namespace gv {

namespace {
// The ollie height at level 0: fixed so that the course's obstacles are authored against it.
constexpr float kBaseJumpHeight = 5.2f;

// Height 5.2 under gravity -60 gives sqrt(624), about 24.98. The test keeps sqrt from a negative
// product and yields 0 when height or gravity is 0.
float TakeOffSpeed(float height, float gravity) {
  const float product = 2.0f * height * -gravity;
  return product > 0.0f ? std::sqrt(product) : 0.0f;
}
}  // namespace

float PlayerDataModule::VerticalHeight() const {
  const int level = UpgradeLevels::Shared().Level(UpgradeKind::UpgradeVertical);
  return UpgradesDataModule::AtLevel(UpgradesDataModule::Or(upgrades).verticalHeights, level, "verticalHeights");
}

float PlayerDataModule::VerticalForce() const { return TakeOffSpeed(VerticalHeight(), gravity); }

float PlayerDataModule::JumpHeight() const {
  const auto& table = UpgradesDataModule::Or(upgrades).ollieHeights;
  if (table.empty()) return kBaseJumpHeight;
  const int level = UpgradeLevels::Shared().Level(UpgradeKind::UpgradeOllie);
  // With {2, 2.5, 3} at level 2 the raise is 1, so the ollie reaches 6.2.
  const float raise = UpgradesDataModule::AtLevel(table, level, "ollieHeights") - table.front();
  return kBaseJumpHeight + (raise > 0.0f ? raise : 0.0f);
}

float PlayerDataModule::JumpForce() const { return TakeOffSpeed(JumpHeight(), gravity); }

float PlayerDataModule::SuperJumpForce() const { return TakeOffSpeed(superJumpHeight, gravity); }

float PlayerDataModule::ManualTime() const {
  const int level = UpgradeLevels::Shared().Level(UpgradeKind::UpgradeManual);
  return UpgradesDataModule::AtLevel(UpgradesDataModule::Or(upgrades).manualTimeValues, level, "manualTimeValues");
}

}  // namespace gv
