#pragma once

#include "core/scene/Component.h"
#include "course/pieces/PieceBounds.h"

namespace gv {

/// A loop across the course. Carried as data; no ride uses it yet.
class SidewaysLoop final : public ComponentOf<SidewaysLoop> {
 public:
  static constexpr std::string_view kTypeName = "SidewaysLoop";

  CompRef<BoxVolume> loopCollider;  ///< authored; its height is the loop's diameter
  float circumference = 0.0f;       ///< length of one turn, derived: pi * the box's height

  Bounds bounds() const { return PieceBounds(*this, loopCollider); }
  void VisitRefs(RefVisitor& visitor) override { visitor.Visit(loopCollider); }
};

}  // namespace gv
