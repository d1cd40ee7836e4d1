#pragma once

#include <vector>

#include "core/physics/QueryTypes.h"
#include "core/physics/TriggerListener.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TemplateRef.h"

namespace gv {

class ComponentRegistry;
class Player;
class PlayerPoints;

/// The human skater's contacts with trigger volumes, on the skater's node beside its Player:
/// coins, super coins, the five powerups and the daily challenge's food items are collected (and
/// reported through the run's RunReport), and the course's water, lose zones, loop and
/// pipe entries and tutorial mistake zones act as for every skater (CourseContacts). While its
/// coin magnet runs, it pulls the pickups near the skater toward it.
///
/// A pickup is a node whose child carries the tagged trigger; a food item's trigger sits three
/// levels below the item's holder. Collecting disables the trigger first, so a pickup is taken
/// once however long the skater stays in it.
class PlayerContacts final : public ComponentOf<PlayerContacts>, public TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "PlayerContacts";
  static const FieldTable<PlayerContacts>& Fields() {
    static const FieldTable<PlayerContacts> table{
        Field("coinCollectParticlePrefab", &PlayerContacts::coinCollectParticlePrefab),
        Field("waterSplashPrefab", &PlayerContacts::waterSplashPrefab),
    };
    return table;
  }

  TemplateRef coinCollectParticlePrefab;  ///< sparkle left where a pickup was taken, on the course
  TemplateRef waterSplashPrefab;          ///< splash at the water's surface where the skater fell in
  std::vector<PhysicsHit> coinMagnetHitBufferList;  ///< scratch of the magnet's cast, kept between steps

  PlayerContacts();

  void OnTriggerEnter(BoxVolume& trigger) override;
  void OnTriggerStay(BoxVolume& trigger) override;
  /// One fixed step of the coin magnet: every pickup but energy in a band 4 units deep around the
  /// skater, across the whole course and up to 30 above the ground, flies toward it — at least 6
  /// units/s along x and y, faster the farther off it is — and never falls behind it along z.
  void UpdateCoinMagnet(float deltaTime);

 private:
  /// The Player on this node while it is enabled and bound; nullptr otherwise (contacts ignored).
  Player* ActiveSkater() const;
  void CollectCoins(Player& skater, BoxVolume& coin, int amount);
  void CollectPowerup(Player& skater, BoxVolume& item, void (PlayerPoints::*enable)());
  void CollectFood(Player& skater, BoxVolume& item);
  /// Disables the trigger, leaves the collect effect at it under the node `depth` + 1 levels up
  /// and destroys the node `depth` levels up (the pickup).
  void RemovePickup(BoxVolume& trigger, int depth);
};

/// Registers the PlayerContacts and the TutorialErrorSensor it meets, read from their field tables.
void RegisterContactComponents(ComponentRegistry& registry);

}  // namespace gv
