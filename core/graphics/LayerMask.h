#pragma once

#include <cstdint>

#include "core/physics/Layers.h"

namespace gv {

/// Culling layers: every drawer is on one layer (0 ... 31); cameras and projectors draw a set of
/// layers given as a bit mask. It is the same layer space as the physics volumes', so a drawer
/// made for a volume sits on the volume's layer. Layer 0 is the default; a game names the others
/// (see LookNames).
namespace layers {
inline constexpr int kDefault = kLayerDefault;

inline constexpr uint32_t kAll = kAllLayers;
constexpr uint32_t Bit(int layer) { return LayerBit(layer); }
constexpr bool InMask(int layer, uint32_t mask) { return (Bit(layer) & mask) != 0; }
}  // namespace layers

}  // namespace gv
