#pragma once

#include <cstddef>

#include "core/events/Event.h"
#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "run/ghost/GhostTrack.h"

namespace gv {

class Node;
class Player;

/// A ghost: an earlier run of the same course riding beside the skater as a see-through copy of
/// the skater's look. It moves one step of its track for every step the skater rides, placed
/// along the course by how much farther (or less far) it had come than the skater at that step,
/// so it follows the course as the course moves toward the skater.
///
/// The ghost only looks: its copy has no collision volumes, its state machines run without the
/// skater's behaviours' effects reaching the run, and nothing of the run reads it.
class GhostRider {
 public:
  /// Base colour of the ghost's see-through look, alpha: how much of it covers what is behind.
  static constexpr float kOpacity = 0.4f;

  /// Created on first use; a fresh one with every engine.
  static GhostRider& Shared();

  GhostRider() = default;
  GhostRider(const GhostRider&) = delete;
  GhostRider& operator=(const GhostRider&) = delete;

  /// Starts riding `track` beside `skater` from the track's first step. An empty track shows
  /// nothing.
  void Ride(GhostTrack track, Player& skater);
  /// Takes the ghost away.
  void Stop();

  bool IsRiding() const;
  /// The ghost's node (its placement and its copy of the skater's look); null while not riding.
  const Node* GhostNode() const;
  size_t StepsRidden() const { return step_; }

 private:
  /// Builds the see-through copy of the skater's look under `ghost`.
  static void CopyLook(const Player& skater, Node& ghost);
  /// One step of the skater's run, which shifts the scene by `shift`.
  void Step(const Vec3& shift);
  void Place(const GhostStep& step, float skaterDistance);

  GhostTrack track_;
  CompRef<Player> skater_;
  NodeRef ghost_;
  EventToken moveToken_{};
  size_t step_ = 0;
};

}  // namespace gv
