/*
 * Runs the widget gallery: it wires the screen's controls so that a press is counted under the
 * control's node name and shown in the status line. RegisterMembers hands over the outlets, and
 * Setup reads them and attaches the handlers, mostly through OnPress. An outlet that stayed empty
 * just leaves its control unwired. The coin and gem amounts live in this screen and reach the
 * displays through amount sources.
 */
#include "ui/framework/gallery/WidgetGalleryMenuViewController.h"

#include <cmath>

#include "core/scene/Node.h"
#include "ui/framework/widgets/VerticalTableButton.h"

namespace gv {

// Uses find because operator[] would add a zero entry for an unknown name, which Presses() would
// then show.
int WidgetGalleryMenuViewController::PressCount(const std::string& name) const {
  const auto it = presses_.find(name);
  return it != presses_.end() ? it->second : 0;
}

void WidgetGalleryMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  // The outlets differ in type but share OutletWrapper, so one list can hold them. A new outlet
  // has to be added here too.
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &status, &coins, &gems, &runTab, &shopTab, &goalsTab, &primaryButton, &secondaryButton, &disabledButton,
           &soundSwitch, &volume, &volumeLabel, &carousel, &previousItem, &nextItem, &carouselLabel, &table,
           &popupButton, &popup}) {
    members.Add(*outlet);
  }
}

void WidgetGalleryMenuViewController::Count(const std::string& name) {
  ++presses_[name];
  if (UiText* line = status.Get()) line->text = "Pressed: " + name;
}

// The name is copied when wiring. The count comes before the action, and a null action means the
// press is only counted.
void WidgetGalleryMenuViewController::OnPress(UiButton* button, std::function<void()> action) {
  if (button == nullptr) return;
  const std::string name = button->GetNode().Name();
  button->OnClick.Subscribe([this, name, action = std::move(action)] {
    Count(name);
    if (action) action();
  });
}

void WidgetGalleryMenuViewController::Setup() {
  MenuViewController::Setup();
  // The sources go in before the displays are refreshed, since a display without one shows 0.
  CoinButton::SetAmountSource([this] { return static_cast<long long>(coinAmount_); });
  GemButton::SetAmountSource([this] { return static_cast<long long>(gemAmount_); });
  CoinButton::Initialize(GetScene());
  GemButton::Initialize(GetScene());
  // Comes after Initialize, whose Setup makes displays read-only; AddHandler makes this one
  // clickable again. The first press takes 1250 to 1260.
  if (CoinButton* display = coins.Get()) {
    display->AddHandler([this] {
      Count("Coins");
      coinAmount_ += 10;
      CoinButton::UpdateCoinUI();
    });
  }
  CoinButton::UpdateCoinUI();

  for (Tab* tab : {runTab.Get(), shopTab.Get(), goalsTab.Get()}) {
    if (tab != nullptr) OnPress(tab->button.Get(), [this, tab] { SelectTab(tab); });
  }
  SelectTab(runTab.Get());
  OnPress(primaryButton.Get(), nullptr);
  OnPress(secondaryButton.Get(), nullptr);
  OnPress(disabledButton.Get(), nullptr);
  if (Switch* toggle = soundSwitch.Get()) {
    OnPress(toggle->button.Get(), [toggle] { toggle->SetIsOn(!toggle->IsOn()); });
    toggle->SetIsOn(true);
  }
  if (UiSlider* slider = volume.Get()) {
    slider->OnValueChanged.Subscribe([this](float value) {
      // Rounds to the nearest percent: 0.456 becomes 45.6 and shows as "Volume 46%".
      if (UiText* label = volumeLabel.Get()) label->text = "Volume " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
    });
  }
  if (CarrouselItemSelector* row = carousel.Get()) {
    // Set before Initialize and SelectItem so that a selection change they report reaches this
    // screen.
    row->delegate = this;
    // The second item, so the gallery shows one on either side.
    row->Initialize();
    row->SelectItem(1);
    // Both buttons stop at the ends: with three items, previous at 0 stays at 0 and next at 2
    // stays at 2.
    OnPress(previousItem.Get(), [row] { row->FocusOnItem(std::max(row->selectedItem - 1, 0)); });
    OnPress(nextItem.Get(), [row] {
      row->FocusOnItem(std::min(row->selectedItem + 1, static_cast<int>(row->items.size()) - 1));
    });
  }
  WireTableRows();
  OnPress(popupButton.Get(), [this] { Action_OpenPopup(); });
  // Adds only the count; the popup's own Setup subscribes the closing.
  if (GalleryPopupMenuViewController* panel = popup.Get()) OnPress(panel->closeButton.Get(), nullptr);
  RefreshFocus();
}

// Looks at direct children only and skips those without a VerticalTableButton.
void WidgetGalleryMenuViewController::WireTableRows() {
  VerticalTableView* rows = table.Get();
  if (rows == nullptr) return;
  for (Node* row : rows->GetNode().Children()) {
    VerticalTableButton* button = row->GetComponent<VerticalTableButton>();
    if (button == nullptr) continue;
    const std::string name = row->Name();
    button->OnClick.Subscribe([this, name] { Count(name); });
  }
}

// Compares pointers, so a null choice switches every tab found off.
void WidgetGalleryMenuViewController::SelectTab(Tab* chosen) {
  for (Tab* tab : {runTab.Get(), shopTab.Get(), goalsTab.Get()}) {
    if (tab != nullptr) tab->SetIsOn(tab == chosen);
  }
}

void WidgetGalleryMenuViewController::CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) {
  // A negative selection turns into a huge unsigned index, which the size check below rejects.
  const size_t index = static_cast<size_t>(carrousel.selectedItem);
  if (UiText* label = carouselLabel.Get(); label != nullptr && index < carrousel.items.size()) {
    if (const RectTransform* item = carrousel.items[index].Get()) label->text = item->GetNode().Name();
  }
}

void WidgetGalleryMenuViewController::Action_OpenPopup() {
  if (GalleryPopupMenuViewController* panel = popup.Get()) {
    panel->Open();
    RefreshFocus();
  }
}

}  // namespace gv
