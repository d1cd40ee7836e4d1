#pragma once

#include <cstdint>

namespace gv {

/// A set of collision layers, one bit per layer (0 ... 31).
using LayerMask = uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

/// Layers with a fixed meaning in the game. Course content may use the others freely.
enum Layer : int {
  kLayerDefault = 0,  ///< course geometry: floors, ramps, rails, walls, obstacles
  kLayerPickup = 1,   ///< coins, powerups, food items
  kLayerSkater = 8,   ///< the skaters' own boxes: skaters never collide with each other
  kLayerRagdoll = 9,  ///< parts of fallen skaters
};

}  // namespace gv
