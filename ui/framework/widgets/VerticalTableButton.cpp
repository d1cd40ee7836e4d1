/*
 * Passes on the clicks of the node's own button after checking how far the pointer has moved.
 * OnStart subscribes, OnFrame keeps the travel up to date, and ButtonClicked raises OnClick or
 * drops the click.
 */
#include "ui/framework/widgets/VerticalTableButton.h"

#include "core/input/Input.h"
#include "core/scene/Node.h"
#include "core/ui/UiButton.h"

namespace gv {

void VerticalTableButton::OnStart() {
  button = CompRef<UiButton>(GetNode().GetComponent<UiButton>());
  if (UiButton* own = button.Get()) clickToken_ = own->OnClick.Subscribe([this] { ButtonClicked(); });
}

void VerticalTableButton::OnDestroy() {
  // The handler captures this, so it must not outlive the component.
  if (UiButton* own = button.Get()) own->OnClick.Unsubscribe(clickToken_);
}

void VerticalTableButton::OnFrame() {
  const Input& input = Input::Shared();
  TrackPointer(input.PointerPressed(), input.PointerHeld(), input.PointerPosition());
}

void VerticalTableButton::TrackPointer(bool pressed, bool held, Vec2 pointer) {
  const Vec3 position{pointer.x, pointer.y, 0};
  if (pressed) {
    movement = 0.0f;
  } else if (held) {
    // Adds up path length, not distance from the press: 6 pixels out and 6 back make 12, which is
    // too far for a click.
    movement += (position - lastTouchPosition).Length();
  }
  lastTouchPosition = position;
}

void VerticalTableButton::ButtonClicked() {
  if (movement <= kMaxClickTravel) OnClick.Raise();
}

}  // namespace gv
