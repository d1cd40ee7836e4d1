/*
 * Stores the state and pushes it to every label and icon whose reference resolves, even when the
 * state is unchanged.
 */
#include "ui/framework/widgets/Switch.h"

#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"

namespace gv {

void Switch::SetIsOn(bool on) {
  isOn_ = on;
  for (const SwitchText& label : labels) {
    if (UiText* text = label.text.Get()) text->text = on ? label.onText : label.offText;
  }
  for (const SwitchIcon& icon : icons) {
    if (UiImage* image = icon.image.Get()) image->sprite = on ? icon.onSprite : icon.offSprite;
  }
}

}  // namespace gv
