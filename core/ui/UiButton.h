#pragma once

#include "core/events/Event.h"
#include "core/math/Color.h"
#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// Makes its node's rectangle clickable. A click is a press and a release over the same button,
/// or Click() from code (a gamepad's select). While pressed the node's picture draws tinted with
/// `pressedColor` and the button with all it holds shrinks to `pressedScale` (it presses down);
/// while not interactable the picture draws tinted with `disabledColor` and clicks do nothing.
class UiButton final : public ComponentOf<UiButton> {
 public:
  static constexpr std::string_view kTypeName = "UiButton";
  static const FieldTable<UiButton>& Fields();  ///< see RegisterUiComponents

  UiButton() = default;
  /// A copy has the authored looks but none of the original's click handlers.
  UiButton(const UiButton& other);

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  float pressedScale = 0.94f;

  Event<> OnClick;

  /// Raised before OnClick by every interactable button's click, whichever button it is: the
  /// interface's click sound listens here.
  static Event<>& AnyClicked();

  /// Raises AnyClicked and OnClick when interactable.
  void Click();
  void SetPressed(bool pressed) { pressed_ = pressed; }
  bool IsPressed() const { return pressed_ && interactable; }
  /// The tint the node's picture is drawn with now.
  Color Tint() const;
  /// The scale the button and its contents are drawn with now (about its centre).
  float DrawScale() const { return IsPressed() ? pressedScale : 1.0f; }

 private:
  bool pressed_ = false;
};

}  // namespace gv
