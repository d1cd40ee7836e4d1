#include "app/common/MenuStateReport.h"

#include "core/scene/Node.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

nlohmann::ordered_json MenuStateJson(const MenuController& menus) {
  nlohmann::ordered_json open = nlohmann::ordered_json::array();
  for (const MenuViewController* screen = menus.rootMenuViewController; screen != nullptr;) {
    open.push_back(screen->GetNode().Name());
    screen = screen->openPopupMenu != nullptr ? screen->openPopupMenu : screen->openSubmenu.Get();
  }
  const FocusableView* focused = FocusController::Shared().FocusedView();
  nlohmann::ordered_json out;
  out["open"] = std::move(open);
  out["focused"] = focused != nullptr ? nlohmann::ordered_json(focused->GetNode().Name()) : nlohmann::ordered_json();
  return out;
}

}  // namespace gv
