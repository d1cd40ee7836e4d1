/*
 * Applies one on/off state to four independent lists, so a tab can leave empty those it doesn't
 * need. Entries whose reference resolves to null are skipped; entries added later take the current
 * look once SetIsOn runs again.
 */
#include "ui/framework/widgets/Tab.h"

#include "core/ui/RectTransform.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"

namespace gv {

void Tab::SetIsOn(bool on) {
  isOn_ = on;
  for (const SwitchTextColor& label : labels) {
    if (UiText* text = label.text.Get()) text->color = on ? label.onColor : label.offColor;
  }
  for (const SwitchIconColor& icon : icons) {
    if (UiImage* image = icon.image.Get()) image->color = on ? icon.onColor : icon.offColor;
  }
  for (const SwitchIcon& icon : images) {
    if (UiImage* image = icon.image.Get()) image->sprite = on ? icon.onSprite : icon.offSprite;
  }
  for (const SwitchSize& size : sizes) {
    if (RectTransform* rect = size.rect.Get()) rect->SetHeight(on ? size.onHeight : size.offHeight);
  }
}

}  // namespace gv
