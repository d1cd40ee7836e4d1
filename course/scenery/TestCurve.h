#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Feeds the curved-world shader globals ("_Curve_X", "_Curve_Y", "_Offset_Z") every frame, so
/// the course bends away from the camera.
class TestCurve final : public ComponentOf<TestCurve> {
 public:
  static constexpr std::string_view kTypeName = "TestCurve";
  static constexpr uint32_t kHooks = kHookFrame;
  static const FieldTable<TestCurve>& Fields() {
    static const FieldTable<TestCurve> table{
        Field("deactivateInEditor", &TestCurve::deactivateInEditor),
        Field("x", &TestCurve::x),
        Field("y", &TestCurve::y),
        Field("z", &TestCurve::z),
    };
    return table;
  }

  bool deactivateInEditor = false;  ///< not read
  float x = 0.0f;  ///< sideways bend, ten-thousandths
  float y = 0.0f;  ///< downward bend, ten-thousandths
  float z = 0.0f;  ///< distance from the camera where the bend starts, units
  /// Reduced motion (set at run time): no sideways bend, so what comes near does not slide
  /// across the view as it approaches; the horizon's drop stays.
  bool withoutSway = false;

  void OnFrame() override;
};

}  // namespace gv
