#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// A spine: two ramps back to back. Carried as data; the ramps are ridden as ramps.
class SpineTransfer final : public ComponentOf<SpineTransfer> {
 public:
  static constexpr std::string_view kTypeName = "SpineTransfer";

  NodeRef c1;           ///< centre of the near curve
  NodeRef c2;           ///< centre of the far curve
  float radius = 0.0f;  ///< of both curves, units

  void VisitRefs(RefVisitor& visitor) override {
    visitor.Visit(c1);
    visitor.Visit(c2);
  }
};

}  // namespace gv
