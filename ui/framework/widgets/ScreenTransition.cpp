#include "ui/framework/widgets/ScreenTransition.h"

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiGroup.h"

namespace gv {

void ScreenTransition::OnStart() {
  if (const RectTransform* rect = GetNode().GetComponent<RectTransform>()) restingPosition_ = rect->anchoredPosition;
}

void ScreenTransition::Play() { elapsed_ = 0.0f; }

void ScreenTransition::OnFrame() {
  const Time& time = Time::Shared();
  // A frame missed means the node was inactive in between: it has just appeared again.
  if (time.FrameCount() != lastFrame_ + 1) Play();
  lastFrame_ = time.FrameCount();
  Advance(time.DeltaTime());
}

void ScreenTransition::Advance(float frameTime) {
  elapsed_ += frameTime;
  const float t = duration > 0.0f ? Clamp01(elapsed_ / duration) : 1.0f;
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // fast at first, settling into place
  if (RectTransform* rect = GetNode().GetComponent<RectTransform>()) {
    rect->anchoredPosition = {restingPosition_.x, restingPosition_.y - slideDistance * (1.0f - eased)};
  }
  if (UiGroup* group = GetNode().GetComponent<UiGroup>()) group->alpha = eased;
}

}  // namespace gv
