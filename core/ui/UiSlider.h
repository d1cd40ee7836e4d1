#pragma once

#include "core/events/Event.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RectTransform;

/// A horizontal value picker: dragging across its rectangle sets the value, the fill rectangle
/// stretches from the left edge to the value and the handle sits on it.
class UiSlider final : public ComponentOf<UiSlider> {
 public:
  static constexpr std::string_view kTypeName = "UiSlider";
  static const FieldTable<UiSlider>& Fields();  ///< see RegisterUiComponents
  static constexpr uint32_t kHooks = kHookStart;

  UiSlider() = default;
  /// A copy has the authored range and parts but none of the original's handlers.
  UiSlider(const UiSlider& other);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  CompRef<RectTransform> fillRect;    ///< its right anchor follows the value
  CompRef<RectTransform> handleRect;  ///< its anchors follow the value

  Event<float> OnValueChanged;

  float Value() const { return value_; }
  /// Clamps (and rounds when wholeNumbers), moves the fill and handle, and raises OnValueChanged
  /// when the value changed.
  void SetValue(float value);
  /// Sets the value as authored, shown once the slider starts; raises nothing.
  void SetValueWithoutNotify(float value) { value_ = value; }
  /// The value's place in the range, 0 ... 1.
  float NormalizedValue() const;
  /// Sets the value from a point in the slider's own plane (relative to its pivot).
  void DragTo(float localX);

  void OnStart() override { ShowValue(); }

 private:
  void ShowValue();
  float value_ = 0.0f;
};

}  // namespace gv
