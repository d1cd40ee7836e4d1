#pragma once

#include <map>
#include <string>

#include "core/ui/UiButton.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/gallery/GalleryPopupMenuViewController.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"
#include "ui/framework/widgets/Switch.h"
#include "ui/framework/widgets/Tab.h"
#include "ui/framework/widgets/VerticalTableView.h"

namespace gv {

/// Every widget of the interface on one screen, for looking at the interface's look and for
/// driving every control in tests: buttons, a switch, tabs, a slider, a carousel, a scrolling
/// table of rows, the balance displays, the animated pictures and a popup. Each press is counted
/// by the pressed control's node name and shown in the status line.
class WidgetGalleryMenuViewController final : public MenuViewControllerOf<WidgetGalleryMenuViewController>,
                                              public CarrouselItemSelectorDelegate {
 public:
  static constexpr std::string_view kTypeName = "WidgetGalleryMenuViewController";

  Outlet<UiText> status{"Status"};
  Outlet<CoinButton> coins{"Header/Coins"};
  Outlet<GemButton> gems{"Header/Gems"};
  Outlet<Tab> runTab{"Tabs/Run"};
  Outlet<Tab> shopTab{"Tabs/Shop"};
  Outlet<Tab> goalsTab{"Tabs/Goals"};
  Outlet<UiButton> primaryButton{"Buttons/Primary"};
  Outlet<UiButton> secondaryButton{"Buttons/Secondary"};
  Outlet<UiButton> disabledButton{"Buttons/Disabled"};
  Outlet<Switch> soundSwitch{"Controls/Sound"};
  Outlet<UiSlider> volume{"Controls/Volume"};
  Outlet<UiText> volumeLabel{"Controls/VolumeLabel"};
  Outlet<CarrouselItemSelector> carousel{"Carousel/Mask/Items"};
  Outlet<UiButton> previousItem{"Carousel/Previous"};
  Outlet<UiButton> nextItem{"Carousel/Next"};
  Outlet<UiText> carouselLabel{"Carousel/Label"};
  Outlet<VerticalTableView> table{"Table/Mask/Rows"};
  Outlet<UiButton> popupButton{"Buttons/OpenPopup"};
  Outlet<GalleryPopupMenuViewController> popup{"Popup"};

  /// How often the control on the node of that name was pressed.
  int PressCount(const std::string& name) const;
  const std::map<std::string, int>& Presses() const { return presses_; }
  int Coins() const { return coinAmount_; }

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) override;

 private:
  void Count(const std::string& name);
  void OnPress(UiButton* button, std::function<void()> action);
  void SelectTab(Tab* chosen);
  void WireTableRows();
  void Action_OpenPopup();

  std::map<std::string, int> presses_;
  int coinAmount_ = 1250;
  int gemAmount_ = 12;
};

}  // namespace gv
