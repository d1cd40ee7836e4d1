#pragma once

#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// A full-view cover the renderer draws in front of the run with `color`, whose alpha the
/// headstart fade drives (0 clear ... 1 opaque). The cover's node is hidden while it is clear.
class FadeCover final : public ComponentOf<FadeCover> {
 public:
  static constexpr std::string_view kTypeName = "FadeCover";
  static const FieldTable<FadeCover>& Fields() {
    static const FieldTable<FadeCover> table{Field("color", &FadeCover::color)};
    return table;
  }

  Color color = Color::White();
};

}  // namespace gv
