/*
 * Counts t down by frame time and flips the sprite at zero, at most once per Advance; the
 * overshoot is dropped.
 */
#include "ui/framework/widgets/BlinkingImage.h"

#include "core/time/Time.h"
#include "core/ui/UiImage.h"

namespace gv {

void BlinkingImage::OnFrame() { Advance(Time::Shared().DeltaTime()); }

void BlinkingImage::Advance(float frameTime) {
  t -= frameTime;
  if (t > 0.0f) return;
  t = blinkLength;
  isS1 = !isS1;
  if (UiImage* shown = image.Get()) shown->sprite = isS1 ? s1 : s2;
}

}  // namespace gv
