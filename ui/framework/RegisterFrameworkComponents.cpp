#include "ui/framework/RegisterFrameworkComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/gallery/GalleryPopupMenuViewController.h"
#include "ui/framework/gallery/WidgetGalleryMenuViewController.h"
#include "ui/framework/widgets/BlinkingImage.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/framework/widgets/ScreenTransition.h"
#include "ui/framework/widgets/Switch.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/framework/widgets/UIIntervalRotation.h"
#include "ui/framework/widgets/UIRotation.h"
#include "ui/framework/widgets/UIRotation3D.h"
#include "ui/framework/widgets/VerticalTableButton.h"
#include "ui/framework/widgets/VerticalTableView.h"

namespace gv {

using nlohmann::json;

namespace {

template <typename T>
void RegisterScreen(ComponentRegistry& registry) {
  registry.Register<T>([](const json& j, T& s, ReadContext& ctx) { ReadMenuViewController(j, s, ctx); });
}

void ReadSwitchIcon(const json& j, SwitchIcon& icon, ReadContext& ctx) {
  ctx.ReadComponentRef(j, "image", icon.image);
  ctx.Read(j, "onSprite", icon.onSprite);
  ctx.Read(j, "offSprite", icon.offSprite);
}

template <typename T>
void ReadBalanceButton(const json& j, T& b, ReadContext& ctx) {
  ctx.ReadComponentRef(j, "amount", b.amount);
  ctx.ReadComponentRef(j, "button", b.button);
  ctx.ReadNodeRef(j, "buttonIndicator", b.buttonIndicator);
}

void RegisterWidgets(ComponentRegistry& registry) {
  registry.Register<CarrouselItemSelector>([](const json& j, CarrouselItemSelector& c, ReadContext& ctx) {
    ctx.Read(j, "padding", c.padding);
  });
  registry.Register<VerticalTableView>([](const json& j, VerticalTableView& t, ReadContext& ctx) {
    ctx.Read(j, "padding", t.padding);
    ctx.Read(j, "centerWhenMinimalContent", t.centerWhenMinimalContent);
    ctx.Read(j, "limitArea", t.limitArea);
  });
  registry.Register<VerticalTableButton>();
  registry.Register<Switch>([](const json& j, Switch& s, ReadContext& ctx) {
    ctx.ReadRecords(j, "labels", s.labels, [&](const json& entry, SwitchText& label) {
      ctx.ReadComponentRef(entry, "text", label.text);
      ctx.Read(entry, "onText", label.onText);
      ctx.Read(entry, "offText", label.offText);
    });
    ctx.ReadRecords(j, "icons", s.icons, [&](const json& entry, SwitchIcon& icon) { ReadSwitchIcon(entry, icon, ctx); });
    ctx.ReadComponentRef(j, "button", s.button);
  });
  registry.Register<Tab>([](const json& j, Tab& t, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "button", t.button);
    ctx.ReadRecords(j, "labels", t.labels, [&](const json& entry, SwitchTextColor& label) {
      ctx.ReadComponentRef(entry, "text", label.text);
      ctx.Read(entry, "onColor", label.onColor);
      ctx.Read(entry, "offColor", label.offColor);
    });
    ctx.ReadRecords(j, "icons", t.icons, [&](const json& entry, SwitchIconColor& icon) {
      ctx.ReadComponentRef(entry, "image", icon.image);
      ctx.Read(entry, "onColor", icon.onColor);
      ctx.Read(entry, "offColor", icon.offColor);
    });
    ctx.ReadRecords(j, "images", t.images, [&](const json& entry, SwitchIcon& icon) { ReadSwitchIcon(entry, icon, ctx); });
    ctx.ReadRecords(j, "sizes", t.sizes, [&](const json& entry, SwitchSize& size) {
      ctx.ReadComponentRef(entry, "rect", size.rect);
      ctx.Read(entry, "onHeight", size.onHeight);
      ctx.Read(entry, "offHeight", size.offHeight);
    });
  });
  registry.Register<CoinButton>([](const json& j, CoinButton& b, ReadContext& ctx) { ReadBalanceButton(j, b, ctx); });
  registry.Register<GemButton>([](const json& j, GemButton& b, ReadContext& ctx) { ReadBalanceButton(j, b, ctx); });
  registry.Register<BlinkingImage>([](const json& j, BlinkingImage& b, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "image", b.image);
    ctx.Read(j, "blinkLength", b.blinkLength);
    ctx.Read(j, "s1", b.s1);
    ctx.Read(j, "s2", b.s2);
  });
  registry.Register<ScreenTransition>([](const json& j, ScreenTransition& t, ReadContext& ctx) {
    ctx.Read(j, "duration", t.duration);
    ctx.Read(j, "slideDistance", t.slideDistance);
  });
  registry.Register<UIRotation>([](const json& j, UIRotation& r, ReadContext& ctx) { ctx.Read(j, "speed", r.speed); });
  registry.Register<UIRotation3D>([](const json& j, UIRotation3D& r, ReadContext& ctx) { ctx.Read(j, "speed", r.speed); });
  registry.Register<UIIntervalRotation>([](const json& j, UIIntervalRotation& r, ReadContext& ctx) {
    ctx.Read(j, "intervals", r.intervals);
    ctx.Read(j, "speed", r.speed);
  });
}

void RegisterItemViews(ComponentRegistry& registry) {
  registry.Register<StatItemView>([](const json& j, StatItemView& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "statName", v.statName);
    ctx.ReadComponentRef(j, "statAmount", v.statAmount);
  });
  registry.Register<GameStatItem>([](const json& j, GameStatItem& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "statName", v.statName);
    ctx.ReadComponentRef(j, "amount", v.amount);
  });
  registry.Register<MissionsItemPanel>([](const json& j, MissionsItemPanel& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "rectTransform", v.rectTransform);
    ctx.ReadComponentRef(j, "descriptionText", v.descriptionText);
    ctx.ReadComponentRef(j, "prizeText", v.prizeText);
    ctx.ReadComponentRef(j, "skipButton", v.skipButton);
    ctx.ReadComponentRef(j, "barFill", v.barFill);
    ctx.ReadComponentRef(j, "barFillImage", v.barFillImage);
  });
  registry.Register<SettingsItemPanel>([](const json& j, SettingsItemPanel& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "switchButton", v.switchButton);
  });
  registry.Register<LeaderboardEntryItem>([](const json& j, LeaderboardEntryItem& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "rankText", v.rankText);
    ctx.ReadComponentRef(j, "rankImage", v.rankImage);
    ctx.ReadComponentRef(j, "nameText", v.nameText);
    ctx.ReadComponentRef(j, "scoreText", v.scoreText);
  });
  registry.Register<UpgradeTableItemView>([](const json& j, UpgradeTableItemView& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "button", v.button);
    ctx.ReadComponentRef(j, "priceText", v.priceText);
    ctx.ReadComponentRef(j, "nameText", v.nameText);
    ctx.ReadComponentRef(j, "description", v.description);
    ctx.ReadComponentRef(j, "fill", v.fill);
    ctx.ReadComponentRef(j, "image", v.image);
  });
  registry.Register<ConsumableTableItemView>([](const json& j, ConsumableTableItemView& v, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "button", v.button);
    ctx.ReadComponentRef(j, "priceText", v.priceText);
    ctx.ReadComponentRef(j, "nameText", v.nameText);
    ctx.ReadComponentRef(j, "description", v.description);
    ctx.ReadComponentRef(j, "amountText", v.amountText);
    ctx.ReadComponentRef(j, "image", v.image);
  });
}

}  // namespace

void ReadMenuViewController(const json& j, MenuViewController& s, ReadContext& ctx) {
  ctx.Read(j, "requiresPerspective", s.requiresPerspective);
  ctx.Read(j, "isPopup", s.isPopup);
  ctx.ReadComponentRef(j, "openSubmenu", s.openSubmenu);
  ctx.ReadComponentRef(j, "safeAreaTransform", s.safeAreaTransform);
  ctx.ReadComponentRef(j, "defaultSelectedElement", s.defaultSelectedElement);
  ctx.Read(j, "doesAllowFocus", s.doesAllowFocus);
  ctx.Read(j, "allowsExitToHome", s.allowsExitToHome);
}

void RegisterFrameworkComponents(ComponentRegistry& registry) {
  registry.Register<MenuController>([](const json& j, MenuController& m, ReadContext& ctx) {
    ctx.ReadNodeRef(j, "rootMenu", m.rootMenu);
    ctx.Read(j, "targetHeight", m.targetHeight);
    ctx.Read(j, "offsetSafeAreaAmount", m.offsetSafeAreaAmount);
  });
  RegisterScreen<MenuViewController>(registry);
  RegisterScreen<WidgetGalleryMenuViewController>(registry);
  RegisterScreen<GalleryPopupMenuViewController>(registry);
  registry.Register<FocusableView>([](const json& j, FocusableView& f, ReadContext& ctx) {
    ctx.ReadComponentRef(j, "rectTransform", f.rectTransform);
    f.hasRestingPlacement = ctx.Read(j, "startPosition", f.startPosition);
    ctx.Read(j, "startScale", f.startScale);
    ctx.Read(j, "focusEnabled", f.focusEnabled);
    ctx.ReadComponentRef(j, "highlight", f.highlight);
  });
  RegisterWidgets(registry);
  RegisterItemViews(registry);
}

}  // namespace gv
