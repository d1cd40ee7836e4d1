/*
 * Ties the menu framework's components to the keys their data is read by, and enters the component
 * types in a ComponentRegistry. The Fields functions pair key strings with member pointers, some
 * with a range constant, and RegisterFrameworkComponents then hands the component types to the
 * registry in one call. The two halves are linked only by type, so writing a table does not
 * register anything by itself. FocusableView needs more than its table: a callback given at
 * registration reads one further key.
 */
#include "ui/framework/RegisterFrameworkComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TunedRanges.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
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

// The table is a function-local static: it is built on the first call, once even if threads race
// for it, and the same object is returned by reference afterwards. The other Fields functions here
// work the same way, so a table cannot vary between calls.
const FieldTable<MenuController>& MenuController::Fields() {
  // The key is a string apart from the member's name, so renaming a member alone leaves the key as
  // it was, while changing the string stops data written with the old key from matching.
  static const FieldTable<MenuController> table{
      Field("rootMenu", &MenuController::rootMenu),
      Field("targetHeight", &MenuController::targetHeight, kLengthRange),
      Field("offsetSafeAreaAmount", &MenuController::offsetSafeAreaAmount, kOffsetRange),
  };
  return table;
}

// safeAreaTransform affects more than layout: outlets::FindItem searches under this panel before
// the screen's own node, so the key decides where a screen's outlets look for their widgets first.
const FieldTable<MenuViewController>& MenuViewController::Fields() {
  static const FieldTable<MenuViewController> table{
      Field("requiresPerspective", &MenuViewController::requiresPerspective),
      Field("isPopup", &MenuViewController::isPopup),
      Field("openSubmenu", &MenuViewController::openSubmenu),
      Field("safeAreaTransform", &MenuViewController::safeAreaTransform),
      Field("defaultSelectedElement", &MenuViewController::defaultSelectedElement),
      Field("doesAllowFocus", &MenuViewController::doesAllowFocus),
      Field("allowsExitToHome", &MenuViewController::allowsExitToHome),
  };
  return table;
}

// startPosition has no row here because the callback in RegisterFrameworkComponents reads it.
// Adding a row as well would give the same key two readers.
const FieldTable<FocusableView>& FocusableView::Fields() {
  static const FieldTable<FocusableView> table{
      Field("rectTransform", &FocusableView::rectTransform),
      Field("startScale", &FocusableView::startScale),
      Field("focusEnabled", &FocusableView::focusEnabled),
      Field("highlight", &FocusableView::highlight),
  };
  return table;
}

// ---- widgets ----

const FieldTable<CarrouselItemSelector>& CarrouselItemSelector::Fields() {
  // Only padding has a key. The delegate and the selected item, which the widget gallery works
  // with, are set at run time.
  static const FieldTable<CarrouselItemSelector> table{
      Field("padding", &CarrouselItemSelector::padding, kLengthRange),
  };
  return table;
}

const FieldTable<VerticalTableView>& VerticalTableView::Fields() {
  // padding shares kLengthRange with the carousel's padding, so changing that constant touches
  // both; the other two fields carry no range.
  static const FieldTable<VerticalTableView> table{
      Field("padding", &VerticalTableView::padding, kLengthRange),
      Field("centerWhenMinimalContent", &VerticalTableView::centerWhenMinimalContent),
      Field("limitArea", &VerticalTableView::limitArea),
  };
  return table;
}

// SwitchText, SwitchIcon, SwitchTextColor, SwitchIconColor and SwitchSize have tables but no
// Register call below, so RegisterFrameworkComponents does not enter them as components in their
// own right.
const FieldTable<SwitchText>& SwitchText::Fields() {
  static const FieldTable<SwitchText> table{
      Field("text", &SwitchText::text),
      Field("onText", &SwitchText::onText),
      Field("offText", &SwitchText::offText),
  };
  return table;
}

// Follows the pattern of SwitchText, one target and a value for each state, but the target's key
// is "image" and the state keys name sprites.
const FieldTable<SwitchIcon>& SwitchIcon::Fields() {
  static const FieldTable<SwitchIcon> table{
      Field("image", &SwitchIcon::image),
      Field("onSprite", &SwitchIcon::onSprite),
      Field("offSprite", &SwitchIcon::offSprite),
  };
  return table;
}

// Code that wants presses of a switch goes through this button reference, as the widget gallery
// does. Left empty, it gives a null button, and the gallery's OnPress then subscribes nothing.
const FieldTable<Switch>& Switch::Fields() {
  static const FieldTable<Switch> table{
      Field("labels", &Switch::labels),
      Field("icons", &Switch::icons),
      Field("button", &Switch::button),
  };
  return table;
}

// Shares the key "text" with SwitchText, but the state keys are onColor and offColor, so data laid
// out for one does not fit the other.
const FieldTable<SwitchTextColor>& SwitchTextColor::Fields() {
  static const FieldTable<SwitchTextColor> table{
      Field("text", &SwitchTextColor::text),
      Field("onColor", &SwitchTextColor::onColor),
      Field("offColor", &SwitchTextColor::offColor),
  };
  return table;
}

// The state keys equal those of SwitchTextColor; only the target key, "image" instead of "text",
// differs.
const FieldTable<SwitchIconColor>& SwitchIconColor::Fields() {
  static const FieldTable<SwitchIconColor> table{
      Field("image", &SwitchIconColor::image),
      Field("onColor", &SwitchIconColor::onColor),
      Field("offColor", &SwitchIconColor::offColor),
  };
  return table;
}

// Both heights use kLengthRange, so a change to that constant applies to the on and off states
// alike.
const FieldTable<SwitchSize>& SwitchSize::Fields() {
  static const FieldTable<SwitchSize> table{
      Field("rect", &SwitchSize::rect),
      Field("onHeight", &SwitchSize::onHeight, kLengthRange),
      Field("offHeight", &SwitchSize::offHeight, kLengthRange),
  };
  return table;
}

// Has the button, labels and icons keys that Switch also has, plus images and sizes. As with
// Switch, the gallery subscribes to the tab's presses through button.
const FieldTable<Tab>& Tab::Fields() {
  static const FieldTable<Tab> table{
      Field("button", &Tab::button),
      Field("labels", &Tab::labels),
      Field("icons", &Tab::icons),
      Field("images", &Tab::images),
      Field("sizes", &Tab::sizes),
  };
  return table;
}

// blinkLength is the only field here with a range, and it is the one ScreenTransition uses for its
// duration.
const FieldTable<BlinkingImage>& BlinkingImage::Fields() {
  static const FieldTable<BlinkingImage> table{
      Field("image", &BlinkingImage::image),
      Field("blinkLength", &BlinkingImage::blinkLength, kDurationRange),
      Field("s1", &BlinkingImage::s1),
      Field("s2", &BlinkingImage::s2),
  };
  return table;
}

// slideDistance takes kOffsetRange, like the menu root's safe-area offset, and not the
// kLengthRange given to heights and paddings.
const FieldTable<ScreenTransition>& ScreenTransition::Fields() {
  static const FieldTable<ScreenTransition> table{
      Field("duration", &ScreenTransition::duration, kDurationRange),
      Field("slideDistance", &ScreenTransition::slideDistance, kOffsetRange),
  };
  return table;
}

// The speed of all three rotation widgets uses kAngleRange, so adjusting that constant for one of
// them changes the others too.
const FieldTable<UIRotation>& UIRotation::Fields() {
  static const FieldTable<UIRotation> table{
      Field("speed", &UIRotation::speed, kAngleRange),
  };
  return table;
}

const FieldTable<UIRotation3D>& UIRotation3D::Fields() {
  static const FieldTable<UIRotation3D> table{
      Field("speed", &UIRotation3D::speed, kAngleRange),
  };
  return table;
}

// The two numbers are bounded differently: intervals by kCountRange, speed by kAngleRange.
const FieldTable<UIIntervalRotation>& UIIntervalRotation::Fields() {
  static const FieldTable<UIIntervalRotation> table{
      Field("intervals", &UIIntervalRotation::intervals, kCountRange),
      Field("speed", &UIIntervalRotation::speed, kAngleRange),
  };
  return table;
}

// ---- item views ----

const FieldTable<TrickItemView>& TrickItemView::Fields() {
  static const FieldTable<TrickItemView> table{
      Field("rectTransform", &TrickItemView::rectTransform),
      Field("background", &TrickItemView::background),
      Field("trickText", &TrickItemView::trickText),
      Field("trickImage", &TrickItemView::trickImage),
  };
  return table;
}

const FieldTable<ComboBoxView>& ComboBoxView::Fields() {
  // rectTransform and background are keyed as in TrickItemView; the text keys are this view's own.
  static const FieldTable<ComboBoxView> table{
      Field("rectTransform", &ComboBoxView::rectTransform),
      Field("trickComboText", &ComboBoxView::trickComboText),
      Field("totalValueText", &ComboBoxView::totalValueText),
      Field("background", &ComboBoxView::background),
  };
  return table;
}

// The amount's key is "statAmount" here but "amount" in GameStatItem, so data cannot be moved
// between the two unchanged.
const FieldTable<StatItemView>& StatItemView::Fields() {
  static const FieldTable<StatItemView> table{
      Field("statName", &StatItemView::statName),
      Field("statAmount", &StatItemView::statAmount),
  };
  return table;
}

const FieldTable<GameStatItem>& GameStatItem::Fields() {
  static const FieldTable<GameStatItem> table{
      Field("statName", &GameStatItem::statName),
      Field("amount", &GameStatItem::amount),
  };
  return table;
}

// barFill and barFillImage are separate references with separate keys, so authoring one does not
// fill in the other.
const FieldTable<MissionsItemPanel>& MissionsItemPanel::Fields() {
  static const FieldTable<MissionsItemPanel> table{
      Field("rectTransform", &MissionsItemPanel::rectTransform),
      Field("descriptionText", &MissionsItemPanel::descriptionText),
      Field("prizeText", &MissionsItemPanel::prizeText),
      Field("skipButton", &MissionsItemPanel::skipButton),
      Field("barFill", &MissionsItemPanel::barFill),
      Field("barFillImage", &MissionsItemPanel::barFillImage),
  };
  return table;
}

// The key is "switchButton", not the plain "button" used by Switch, Tab and the table item views.
const FieldTable<SettingsItemPanel>& SettingsItemPanel::Fields() {
  static const FieldTable<SettingsItemPanel> table{
      Field("switchButton", &SettingsItemPanel::switchButton),
  };
  return table;
}

const FieldTable<LeaderboardEntryItem>& LeaderboardEntryItem::Fields() {
  static const FieldTable<LeaderboardEntryItem> table{
      Field("rankText", &LeaderboardEntryItem::rankText),
      Field("rankImage", &LeaderboardEntryItem::rankImage),
      Field("nameText", &LeaderboardEntryItem::nameText),
      Field("scoreText", &LeaderboardEntryItem::scoreText),
      Field("ownRowMark", &LeaderboardEntryItem::ownRowMark),
  };
  return table;
}

// Shares button, priceText, nameText, description and image with ConsumableTableItemView. fill and
// maxText exist only here.
const FieldTable<UpgradeTableItemView>& UpgradeTableItemView::Fields() {
  static const FieldTable<UpgradeTableItemView> table{
      Field("button", &UpgradeTableItemView::button),
      Field("priceText", &UpgradeTableItemView::priceText),
      Field("nameText", &UpgradeTableItemView::nameText),
      Field("description", &UpgradeTableItemView::description),
      Field("fill", &UpgradeTableItemView::fill),
      Field("image", &UpgradeTableItemView::image),
      Field("maxText", &UpgradeTableItemView::maxText),
  };
  return table;
}

// amountText takes the place of the upgrade row's fill and maxText; the other keys match, so a
// renamed shared key has to be changed in both tables.
const FieldTable<ConsumableTableItemView>& ConsumableTableItemView::Fields() {
  static const FieldTable<ConsumableTableItemView> table{
      Field("button", &ConsumableTableItemView::button),
      Field("priceText", &ConsumableTableItemView::priceText),
      Field("nameText", &ConsumableTableItemView::nameText),
      Field("description", &ConsumableTableItemView::description),
      Field("amountText", &ConsumableTableItemView::amountText),
      Field("image", &ConsumableTableItemView::image),
  };
  return table;
}

// A new component needs its line here as well as its Fields table. The type given to Register is
// the only link between them, so forgetting the line leaves the table without effect through this
// function.
void RegisterFrameworkComponents(ComponentRegistry& registry) {
  registry.Register<MenuController>();
  registry.Register<MenuViewController>();
  registry.Register<WidgetGalleryMenuViewController>();
  registry.Register<GalleryPopupMenuViewController>();
  // Whether a resting placement was authored decides where the focus lean starts from.
  registry.Register<FocusableView>([](const json& j, FocusableView& f, ReadContext& ctx) {
    // One call does two jobs: it reads the position and reports whether that worked. Keeping the
    // result lets an authored position be told from a default one even when both hold the same
    // numbers.
    f.hasRestingPlacement = ctx.Read(j, "startPosition", f.startPosition);
  });

  registry.Register<CarrouselItemSelector>();
  registry.Register<VerticalTableView>();
  registry.Register<VerticalTableButton>();
  registry.Register<Switch>();
  registry.Register<Tab>();
  registry.Register<CoinButton>();
  registry.Register<GemButton>();
  registry.Register<BlinkingImage>();
  registry.Register<ScreenTransition>();
  registry.Register<UIRotation>();
  registry.Register<UIRotation3D>();
  registry.Register<UIIntervalRotation>();

  registry.Register<TrickItemView>();
  registry.Register<ComboBoxView>();
  registry.Register<StatItemView>();
  registry.Register<GameStatItem>();
  registry.Register<MissionsItemPanel>();
  registry.Register<SettingsItemPanel>();
  registry.Register<LeaderboardEntryItem>();
  registry.Register<UpgradeTableItemView>();
  registry.Register<ConsumableTableItemView>();
}

}  // namespace gv
