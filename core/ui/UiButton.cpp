/*
 * Implements copying, clicking and tinting for a button, with one click event shared by all
 * buttons beside each button's own.
 */
#include "core/ui/UiButton.h"

namespace gv {

// Members are copied by hand, so a new authored field must be added here too; a copy starts
// unpressed.
UiButton::UiButton(const UiButton& other)
    : ComponentOf<UiButton>(other),
      interactable(other.interactable),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      pressedScale(other.pressedScale) {}

Event<>& UiButton::AnyClicked() {
  static Event<> anyClicked;
  return anyClicked;
}

void UiButton::Click() {
  if (!interactable) return;
  AnyClicked().Raise();
  OnClick.Raise();
}

Color UiButton::Tint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace gv
