#pragma once

#include <cstdint>

#include "core/physics/Layers.h"

namespace gv {

/// Culling layers: every drawer is on one layer (0 ... 31); cameras and projectors draw a set of
/// layers given as a bit mask. It is the same layer space as the physics volumes', so a drawer
/// made for a volume sits on the volume's layer; the renderer adds names for what only it needs.
namespace layers {
inline constexpr int kDefault = kLayerDefault;   ///< course geometry: receives the shadow and the aim circle
inline constexpr int kPickup = kLayerPickup;     ///< coins, powerups, daily items
inline constexpr int kHazard = 2;                ///< obstacles and moving hazards drawn apart from the course
inline constexpr int kScenery = 3;               ///< beside the course: trees, fences, houses
inline constexpr int kBackground = 5;            ///< far scenery drawn by a background camera
inline constexpr int kEffects = 6;               ///< particles and projected markers
inline constexpr int kCharacter = kLayerSkater;  ///< skaters and boards: never receive their own shadow
inline constexpr int kRagdoll = kLayerRagdoll;

inline constexpr uint32_t kAll = kAllLayers;
constexpr uint32_t Bit(int layer) { return LayerBit(layer); }
constexpr bool InMask(int layer, uint32_t mask) { return (Bit(layer) & mask) != 0; }
}  // namespace layers

}  // namespace gv
