#pragma once

#include "core/events/Event.h"
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

class UiButton;

/// A button on a row of a scrolling table: its clicks count only when the pointer travelled at
/// most 10 pixels since the press, so dragging the table does not press the row.
class VerticalTableButton final : public ComponentOf<VerticalTableButton> {
 public:
  static constexpr std::string_view kTypeName = "VerticalTableButton";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static constexpr float kMaxClickTravel = 10.0f;  ///< pixels

  VerticalTableButton() = default;
  /// A copy has no click handlers; it listens to its own node's button once started.
  VerticalTableButton(const VerticalTableButton& other) : ComponentOf<VerticalTableButton>(other) {}

  float movement = 0.0f;  ///< pixels the pointer travelled since the press
  Vec3 lastTouchPosition;
  CompRef<UiButton> button;
  Event<> OnClick;

  /// Tracks the pointer of a frame (pixels).
  void TrackPointer(bool pressed, bool held, Vec2 pointer);
  /// What the node's button calls on a click.
  void ButtonClicked();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  EventToken clickToken_ = 0;
};

}  // namespace gv
