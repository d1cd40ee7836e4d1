#pragma once

#include <cstdint>

namespace gv {

/// Culling layers: every drawer is on one layer (0 ... 31); cameras and projectors draw a set of
/// layers given as a bit mask. The game's layers are named here so content and code agree.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kCourse = 1;      ///< rideable course geometry: receives the shadow and the aim circle
inline constexpr int kHazard = 2;      ///< obstacles and moving hazards
inline constexpr int kPickup = 3;      ///< coins, powerups, daily items
inline constexpr int kCharacter = 4;   ///< skaters and boards: never receive their own shadow
inline constexpr int kBackground = 5;  ///< scenery drawn by a background camera
inline constexpr int kEffects = 6;     ///< particles and markers

inline constexpr uint32_t kAll = 0xFFFFFFFFu;
constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
constexpr bool InMask(int layer, uint32_t mask) { return (Bit(layer) & mask) != 0; }
}  // namespace layers

}  // namespace gv
