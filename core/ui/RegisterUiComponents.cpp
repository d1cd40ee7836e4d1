/*
 * Declares which members of the interface components can be authored, under which keys and within
 * which limits, and registers the components' readers. Each Fields() function builds a table
 * pairing a key with a member, plus a range or a list of names where one applies.
 * RegisterUiComponents then hands the component types to the registry, with an extra reading step
 * for the slider. The keys are part of the authored data, so renaming one here means changing the
 * templates that use it.
 */
#include "core/ui/RegisterUiComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TunedRanges.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiGroup.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiMask.h"
#include "core/ui/UiModelView.h"
#include "core/ui/UiPicture.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"

namespace gv {

using nlohmann::json;

namespace {

// Stays clear of 0 and 180 degrees, where the tangent of half the angle is zero or unbounded and a
// perspective view has no usable shape.
constexpr Range kFieldOfViewRange{1.0, 179.0};  ///< degrees
constexpr Range kFontSizeRange{1.0, 1000.0};    ///< layout units

}  // namespace

const FieldTable<UiCanvas>& UiCanvas::Fields() {
  // Built on the first call and shared by later ones, as in the other Fields() functions here, so
  // the returned reference stays valid while the program runs.
  static const FieldTable<UiCanvas> table{
      Field("referenceResolution", &UiCanvas::referenceResolution),
      Field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight, kFractionRange),
      Field("perspective", &UiCanvas::perspective),
      Field("fieldOfView", &UiCanvas::fieldOfView, kFieldOfViewRange),
      Field("sortOrder", &UiCanvas::sortOrder),
  };
  return table;
}

const FieldTable<RectTransform>& RectTransform::Fields() {
  // Only authored inputs are listed. The rectangle and the anchor span are results of Layout and
  // would be overwritten by it.
  static const FieldTable<RectTransform> table{
      Field("anchorMin", &RectTransform::anchorMin),
      Field("anchorMax", &RectTransform::anchorMax),
      Field("pivot", &RectTransform::pivot),
      Field("anchoredPosition", &RectTransform::anchoredPosition),
      Field("sizeDelta", &RectTransform::sizeDelta),
  };
  return table;
}

const FieldTable<UiImage>& UiImage::Fields() {
  // The name lists carry no enumerator values, so their order has to follow the enums; insert a
  // new name at the same place in both. The key "imageType" differs from its member, `type`.
  static const FieldTable<UiImage> table{
      Field("sprite", &UiImage::sprite),
      Field("color", &UiImage::color),
      Field("imageType", &UiImage::type, {"Simple", "Sliced", "Filled"}),
      Field("fillMethod", &UiImage::fillMethod, {"Horizontal", "Vertical", "Radial360"}),
      Field("fillAmount", &UiImage::fillAmount, kFractionRange),
      Field("fillOrigin", &UiImage::fillOrigin),
      Field("fillClockwise", &UiImage::fillClockwise),
      Field("raycastTarget", &UiImage::raycastTarget),
  };
  return table;
}

const FieldTable<UiText>& UiText::Fields() {
  // The alignment names run row by row from the top, left to right, so counting from 0
  // "MiddleCenter" is 4. Both best-fit limits share the range of fontSize.
  static const FieldTable<UiText> table{
      Field("text", &UiText::text),
      Field("fontSize", &UiText::fontSize, kFontSizeRange),
      Field("alignment", &UiText::alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
             "LowerCenter", "LowerRight"}),
      Field("wrap", &UiText::wrap),
      Field("bestFit", &UiText::bestFit),
      Field("minSize", &UiText::minSize, kFontSizeRange),
      Field("maxSize", &UiText::maxSize, kFontSizeRange),
      Field("lineSpacing", &UiText::lineSpacing, kFactorRange),
      Field("color", &UiText::color),
      Field("effect", &UiText::effect, {"None", "Shadow", "Outline"}),
      Field("effectColor", &UiText::effectColor),
      Field("effectDistance", &UiText::effectDistance),
  };
  return table;
}

const FieldTable<UiButton>& UiButton::Fields() {
  // The pressed state and the click handlers are left out, as they belong to the running game and
  // not to the template.
  static const FieldTable<UiButton> table{
      Field("interactable", &UiButton::interactable),
      Field("normalColor", &UiButton::normalColor),
      Field("pressedColor", &UiButton::pressedColor),
      Field("disabledColor", &UiButton::disabledColor),
      Field("pressedScale", &UiButton::pressedScale, kFactorRange),
  };
  return table;
}

const FieldTable<UiSlider>& UiSlider::Fields() {
  // The slider's value has no entry here because it depends on the limits and on wholeNumbers;
  // RegisterUiComponents reads it separately.
  static const FieldTable<UiSlider> table{
      Field("minValue", &UiSlider::minValue),
      Field("maxValue", &UiSlider::maxValue),
      Field("wholeNumbers", &UiSlider::wholeNumbers),
      Field("interactable", &UiSlider::interactable),
      Field("fillRect", &UiSlider::fillRect),
      Field("handleRect", &UiSlider::handleRect),
  };
  return table;
}

const FieldTable<UiModelView>& UiModelView::Fields() {
  static const FieldTable<UiModelView> table{
      Field("camera", &UiModelView::camera),
      Field("cached", &UiModelView::cached),
  };
  return table;
}

const FieldTable<UiGroup>& UiGroup::Fields() {
  static const FieldTable<UiGroup> table{
      Field("alpha", &UiGroup::alpha, kFractionRange),
  };
  return table;
}

const FieldTable<UiMask>& UiMask::Fields() {
  static const FieldTable<UiMask> table{
      Field("showMaskGraphic", &UiMask::showMaskGraphic),
  };
  return table;
}

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<UiCanvas>();
  registry.Register<RectTransform>();
  registry.Register<UiImage>();
  registry.Register<UiText>();
  registry.Register<UiButton>();
  // The value goes through the slider's clamp and rounding, once its range is known.
  registry.Register<UiSlider>([](const json& j, UiSlider& s, ReadContext& ctx) {
    // Starts from the current value and stores only after a successful read. With limits 0 and 10,
    // an authored 12 ends as 10, which needs those limits to be in place first.
    float value = s.Value();
    if (ctx.Read(j, "value", value)) s.SetValueWithoutNotify(value);
  });
  registry.Register<UiModelView>();
  registry.Register<UiPicture>();
  registry.Register<UiGroup>();
  registry.Register<UiMask>();
}

}  // namespace gv
