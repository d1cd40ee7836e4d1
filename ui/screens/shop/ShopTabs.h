#pragma once

#include <functional>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/widgets/Tab.h"

namespace gv {

/// Tabs that lead to screens: the home bar's and the shop containers'.
namespace shop_tabs {

/// Runs action when the tab's button is pressed.
inline void OnPress(Tab* tab, std::function<void()> action) {
  if (UiButton* button = tab != nullptr ? tab->button.Get() : nullptr) button->OnClick.Subscribe(std::move(action));
}

/// A tab is on exactly while the screen it leads to is open and shown: a shop stays its
/// container's open one while the container is closed, and then the home bar's tab is off.
inline void Light(Tab* tab, const MenuViewController* destination) {
  if (tab == nullptr) return;
  const bool open = destination != nullptr && destination->IsHierarchyOpen();
  if (tab->IsOn() != open) tab->SetIsOn(open);
}

}  // namespace shop_tabs

}  // namespace gv
