/*
 * Keeps a slider's value and moves its fill and handle to match: DragTo turns a pointer position
 * into a value for SetValue, which stores it, calls ShowValue and then raises OnValueChanged.
 */
#include "core/ui/UiSlider.h"

#include <cmath>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"

namespace gv {

// Leaves out OnValueChanged, so a copy starts without the original's listeners.
UiSlider::UiSlider(const UiSlider& other)
    : ComponentOf<UiSlider>(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      interactable(other.interactable),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

float UiSlider::NormalizedValue() const {
  // An empty or reversed range reads as 0, which also avoids dividing by zero.
  return maxValue > minValue ? Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void UiSlider::SetValue(float value) {
  float next = Clamp(value, std::fmin(minValue, maxValue), std::fmax(minValue, maxValue));
  if (wholeNumbers) next = RoundHalfEvenF(next);
  const bool changed = next != value_;
  value_ = next;
  // Runs even when the value is unchanged, and before listeners, who find the rectangles' anchors
  // already set.
  ShowValue();
  if (changed) OnValueChanged.Raise(value_);
}

void UiSlider::DragTo(float localX) {
  const RectTransform* rect = GetNode().GetComponent<RectTransform>();
  if (rect == nullptr || !interactable || rect->Width() <= 0.0f) return;
  const float t = Clamp01((localX - rect->Rect().x) / rect->Width());
  SetValue(minValue + (maxValue - minValue) * t);
}

void UiSlider::ShowValue() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = t;
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

}  // namespace gv
