#pragma once

#include <string_view>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// One rigid box of a rag doll, on the bone node it drives (torso, head, a forearm, the board).
/// It hangs from the nearest part above it in the model by a ball joint at this node's origin,
/// the bone's pivot. It is not a BoxVolume: queries never see rag doll parts.
class RagdollPart final : public ComponentOf<RagdollPart> {
 public:
  static constexpr std::string_view kTypeName = "RagdollPart";
  /// Read with the physics readers, which keep the default for a value outside its range.
  static const FieldTable<RagdollPart>& Fields();

  Vec3 center;                        ///< box centre in the node's space
  Vec3 size{0.3f, 0.3f, 0.3f};        ///< full size along the node's axes, in the node's space; > 0
  float mass = 1.0f;                  ///< > 0; only ratios between parts matter
  float swingLimit = 70.0f;           ///< degrees it may swing away from its rest direction; 180: free
};

}  // namespace gv
