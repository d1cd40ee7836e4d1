/*
 * Builds one JSON snapshot of the main run from two sources: the counter's tallies, which are
 * there even before a run exists, and the live skater, reached through the controller the counter
 * follows. The tallies are written first, and without a skater the object ends there, so a reader
 * has to test for the later keys. The loaded models and paint colours are gathered by walking the
 * skater's nodes.
 */
#include "app/common/RunStateReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/common/PowerupTimers.h"
#include "app/common/RunCounter.h"
#include "core/graphics/MeshRenderer.h"
#include "core/scene/Node.h"
#include "run/control/GameplayController.h"
#include "run/skater/CharacterVariation.h"
#include "run/skater/MaterialSlot.h"

namespace gv {

namespace {

std::string HexOf(const Color& colour) {
  const auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

/// The skater and board models the run has loaded, and the colour each paint slot of the
/// skater shows.
nlohmann::ordered_json LoadedModels(const PlayerAnimations& animations) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (const CharacterVariation* variation = animations.characterVariation.Get()) {
    // The type indexes the name table directly, so the table must keep the order of the type's
    // values.
    out["character"] = SkaterTypeNames()[static_cast<size_t>(variation->type)];
    nlohmann::ordered_json paint = nlohmann::ordered_json::object();
    for (const MaterialSlot* slot : variation->GetNode().GetComponentsInChildren<MaterialSlot>(true)) {
      const MeshRenderer* drawer = slot->GetNode().GetComponent<MeshRenderer>();
      // Slots may share a name: the first one with a renderer gives the colour, and later ones are
      // passed over.
      if (!slot->slot.empty() && drawer != nullptr && !paint.contains(slot->slot)) {
        paint[slot->slot] = HexOf(drawer->material.color);
      }
    }
    out["paint"] = std::move(paint);
  }
  // The board model is taken to be the first child of its root; with no child the key is left out.
  if (const Node* root = animations.boardRoot.Get(); root != nullptr && root->Child(0) != nullptr) {
    out["board"] = root->Child(0)->Name();
  }
  return out;
}

}  // namespace

nlohmann::ordered_json RunStateJson(const RunCounter& runs) {
  nlohmann::ordered_json out;
  out["started"] = runs.Started();
  out["ended"] = runs.Ended();
  // Made an array up front, so that with no ended runs a reader gets an empty list and not null.
  nlohmann::ordered_json ended = nlohmann::ordered_json::array();
  for (const RunCounter::EndedRun& r : runs.EndedRuns()) {
    ended.push_back({{"score", r.score}, {"coins", r.coins}, {"distance", r.distance}, {"quit", r.quit},
                     {"longestPowerups", r.longestPowerups}});
  }
  out["endedRuns"] = std::move(ended);
  out["on"] = runs.IsRunOn();
  const GameplayController* run = runs.Run();
  const Player* skater = run != nullptr ? run->player.Get() : nullptr;
  if (skater == nullptr) return out;
  out["running"] = skater->IsRunning();
  out["lost"] = skater->mover.HasLost();
  out["paused"] = run->IsPaused();
  out["over"] = run->IsOver();
  out["score"] = skater->points.score;
  out["combo"] = {{"points", skater->points.currentCombo.GetPoints()},
                  {"tricks", skater->points.currentCombo.Size()}};
  out["coins"] = skater->coins;
  // Seconds left of each powerup running.
  const PlayerPoints& points = skater->points;
  nlohmann::ordered_json powerups = nlohmann::ordered_json::object();
  for (const auto& [name, left] : PowerupTimers(points)) {
    // A timer at zero is left out, so a key being present means that powerup is running.
    if (left > 0.0f) powerups[name] = left;
  }
  out["powerups"] = std::move(powerups);
  out["distance"] = skater->points.distanceTraveled;
  const Vec3 position = skater->Position();
  out["position"] = {position.x, position.y, position.z};
  out["grounded"] = skater->Grounded();
  out["verticalSpeed"] = skater->mover.Velocity().y;
  out["skater"] = LoadedModels(skater->animations);
  return out;
}

}  // namespace gv
