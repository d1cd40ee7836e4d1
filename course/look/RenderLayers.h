#pragma once

#include "core/graphics/LayerMask.h"
#include "core/physics/Layers.h"

namespace gv {

/// The game's drawing layers. A drawer made for a volume sits on the volume's layer, so the
/// course's pickups and the skaters draw on their physics layers; the rest only the renderer needs.
namespace layers {
inline constexpr int kPickup = kLayerPickup;     ///< coins, powerups, daily items
inline constexpr int kHazard = 2;                ///< obstacles and moving hazards drawn apart from the course
inline constexpr int kScenery = 3;               ///< beside the course: trees, fences, houses
inline constexpr int kBackground = 5;            ///< far scenery drawn by a background camera
inline constexpr int kEffects = 6;               ///< particles and projected markers
inline constexpr int kCharacter = kLayerSkater;  ///< skaters and boards: never receive their own shadow
inline constexpr int kRagdoll = kLayerRagdoll;
}  // namespace layers

}  // namespace gv
