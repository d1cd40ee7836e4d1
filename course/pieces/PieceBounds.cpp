/*
 * Reads the volume's current world box, falling back to a zero-size box at the node.
 */
#include "course/pieces/PieceBounds.h"

#include "core/scene/Node.h"

namespace gv {

Bounds PieceBounds(const Component& piece, const CompRef<BoxVolume>& volume) {
  if (const BoxVolume* box = volume.Get()) return box->WorldBounds();
  return Bounds(piece.GetNode().WorldPosition(), Vec3::Zero());
}

}  // namespace gv
