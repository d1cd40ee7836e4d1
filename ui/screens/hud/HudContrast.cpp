#include "ui/screens/hud/HudContrast.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/scene/Node.h"

namespace gv {

namespace {

// The outline every label gets: black, opaque and at least this far out (layout units).
constexpr float kOutlineWidth = 4.0f;
// Panels behind texts and meters: the HUD's dark navy, nearly opaque.
constexpr Color kSolidBackdrop{0.03f, 0.04f, 0.1f, 0.92f};
// Meter tracks: the light groove a fill runs in, twice as strong as authored at least.
constexpr float kTrackAlpha = 0.45f;

float Brightness(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// A dark, see-through panel or bar: the backdrop of a HUD text or meter.
bool IsBackdrop(const UiImage& image) {
  return (image.sprite == "panel" || image.sprite == "bar") && Brightness(image.color) < 0.25f && image.color.a < 0.9f;
}

/// A light, faint bar: the track a meter's fill moves in.
bool IsTrack(const UiImage& image) {
  return image.sprite == "bar" && Brightness(image.color) > 0.75f && image.color.a < kTrackAlpha;
}

template <typename Look, typename T>
std::set<const T*> Known(const std::vector<Look>& looks, CompRef<T> Look::*ref) {
  std::set<const T*> known;
  for (const Look& look : looks) known.insert((look.*ref).Get());
  return known;
}

}  // namespace

void HudContrast::Apply(Node& root) {
  std::erase_if(texts_, [](const TextLook& look) { return look.text.Get() == nullptr; });
  std::erase_if(images_, [](const ImageLook& look) { return look.image.Get() == nullptr; });
  const std::set<const UiText*> knownTexts = Known(texts_, &TextLook::text);
  for (UiText* text : root.GetComponentsInChildren<UiText>(true)) {
    if (!knownTexts.contains(text)) Strengthen(*text);
  }
  const std::set<const UiImage*> knownImages = Known(images_, &ImageLook::image);
  for (UiImage* image : root.GetComponentsInChildren<UiImage>(true)) {
    if (!knownImages.contains(image)) Strengthen(*image);
  }
}

void HudContrast::Strengthen(UiText& text) {
  texts_.push_back({&text, text.effect, text.effectColor, text.effectDistance});
  text.effect = TextEffect::Outline;
  text.effectColor = Color::Black();
  text.effectDistance = {std::max(std::fabs(text.effectDistance.x), kOutlineWidth),
                         -std::max(std::fabs(text.effectDistance.y), kOutlineWidth)};
}

void HudContrast::Strengthen(UiImage& image) {
  if (IsBackdrop(image)) {
    images_.push_back({&image, image.color});
    image.color = kSolidBackdrop;
  } else if (IsTrack(image)) {
    images_.push_back({&image, image.color});
    image.color.a = kTrackAlpha;
  }
}

void HudContrast::Restore() {
  for (const TextLook& look : texts_) {
    if (UiText* text = look.text.Get()) {
      text->effect = look.effect;
      text->effectColor = look.effectColor;
      text->effectDistance = look.effectDistance;
    }
  }
  for (const ImageLook& look : images_) {
    if (UiImage* image = look.image.Get()) image->color = look.color;
  }
  texts_.clear();
  images_.clear();
}

}  // namespace gv
