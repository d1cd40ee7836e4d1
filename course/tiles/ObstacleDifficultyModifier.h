#pragma once

#include <vector>

#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// What a difficulty modifier changes on its root.
enum class ModifierType { ZLocation = 0, ZSizeNear = 1, XScale = 2, ThreeLaneSwap = 3 };

/// Stretches or moves one obstacle of a tile with the run's difficulty. A plain record held by the
/// tile; `start` and `scaleFactor` are derived when the tile is authored.
struct ObstacleDifficultyModifier {
  ModifierType type = ModifierType::ZLocation;
  NodeRef root;               ///< the obstacle node that is changed
  float start = 0.0f;         ///< value at difficulty 0 (local z, or a size in course units)
  float end = 0.0f;           ///< value at difficulty 1, authored
  float scaleFactor = 1.0f;   ///< turns a size into a local scale (1 / the authored size)
  std::vector<NodeRef> allRoots;  ///< carried with the modifier; nothing reads it

  static const FieldTable<ObstacleDifficultyModifier>& Fields();

  /// Sets the root's local z position or scale for a difficulty in 0 ... 1 (clamped again). A type
  /// outside the four known values, or a missing root, changes nothing.
  void Apply(float difficulty) const;
  /// start + difficulty * (end - start), difficulty clamped to 0 ... 1.
  float ValueAt(float difficulty) const;
};

}  // namespace gv
