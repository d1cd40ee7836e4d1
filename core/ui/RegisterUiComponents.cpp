#include "core/ui/RegisterUiComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiGroup.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiMask.h"
#include "core/ui/UiModelView.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"

namespace gv {

using nlohmann::json;

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<UiCanvas>([](const json& j, UiCanvas& c, ReadContext& ctx) {
    ctx.Read(j, "referenceResolution", c.referenceResolution);
    ctx.Read(j, "matchWidthOrHeight", c.matchWidthOrHeight);
    ctx.Read(j, "perspective", c.perspective);
    ctx.Read(j, "fieldOfView", c.fieldOfView);
    ctx.Read(j, "sortOrder", c.sortOrder);
  });
  registry.Register<RectTransform>([](const json& j, RectTransform& r, ReadContext& ctx) {
    ctx.Read(j, "anchorMin", r.anchorMin);
    ctx.Read(j, "anchorMax", r.anchorMax);
    ctx.Read(j, "pivot", r.pivot);
    ctx.Read(j, "anchoredPosition", r.anchoredPosition);
    ctx.Read(j, "sizeDelta", r.sizeDelta);
  });
  registry.Register<UiImage>([](const json& j, UiImage& i, ReadContext& ctx) {
    ctx.Read(j, "sprite", i.sprite);
    ctx.Read(j, "color", i.color);
    ctx.ReadEnum(j, "imageType", i.type, {"Simple", "Sliced", "Filled"});
    ctx.ReadEnum(j, "fillMethod", i.fillMethod, {"Horizontal", "Vertical", "Radial360"});
    ctx.Read(j, "fillAmount", i.fillAmount);
    ctx.Read(j, "fillOrigin", i.fillOrigin);
    ctx.Read(j, "fillClockwise", i.fillClockwise);
    ctx.Read(j, "raycastTarget", i.raycastTarget);
  });
  registry.Register<UiText>([](const json& j, UiText& t, ReadContext& ctx) {
    ctx.Read(j, "text", t.text);
    ctx.Read(j, "fontSize", t.fontSize);
    ctx.ReadEnum(j, "alignment", t.alignment,
                 {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                  "LowerCenter", "LowerRight"});
    ctx.Read(j, "wrap", t.wrap);
    ctx.Read(j, "bestFit", t.bestFit);
    ctx.Read(j, "minSize", t.minSize);
    ctx.Read(j, "maxSize", t.maxSize);
    ctx.Read(j, "lineSpacing", t.lineSpacing);
    ctx.Read(j, "color", t.color);
    ctx.ReadEnum(j, "effect", t.effect, {"None", "Shadow", "Outline"});
    ctx.Read(j, "effectColor", t.effectColor);
    ctx.Read(j, "effectDistance", t.effectDistance);
  });
  registry.Register<UiButton>([](const json& j, UiButton& b, ReadContext& ctx) {
    ctx.Read(j, "interactable", b.interactable);
    ctx.Read(j, "normalColor", b.normalColor);
    ctx.Read(j, "pressedColor", b.pressedColor);
    ctx.Read(j, "disabledColor", b.disabledColor);
    ctx.Read(j, "pressedScale", b.pressedScale);
  });
  registry.Register<UiSlider>([](const json& j, UiSlider& s, ReadContext& ctx) {
    ctx.Read(j, "minValue", s.minValue);
    ctx.Read(j, "maxValue", s.maxValue);
    ctx.Read(j, "wholeNumbers", s.wholeNumbers);
    ctx.Read(j, "interactable", s.interactable);
    ctx.ReadComponentRef(j, "fillRect", s.fillRect);
    ctx.ReadComponentRef(j, "handleRect", s.handleRect);
    float value = s.Value();
    if (ctx.Read(j, "value", value)) s.SetValueWithoutNotify(value);
  });
  registry.Register<UiModelView>([](const json& j, UiModelView& m, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "camera", m.camera);
  });
  registry.Register<UiGroup>([](const json& j, UiGroup& g, ReadContext& ctx) { ctx.Read(j, "alpha", g.alpha); });
  registry.Register<UiMask>([](const json& j, UiMask& m, ReadContext& ctx) {
    ctx.Read(j, "showMaskGraphic", m.showMaskGraphic);
  });
}

}  // namespace gv
