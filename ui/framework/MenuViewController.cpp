#include "ui/framework/MenuViewController.h"

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/Outlet.h"

namespace gv {

namespace {

/// The screens on the direct children of a node, in child order.
template <typename F>
void ForEachChildScreen(const Node& node, F&& visit) {
  for (Node* child : node.Children()) {
    if (MenuViewController* screen = child->GetComponent<MenuViewController>()) visit(*screen);
  }
}

}  // namespace

MenuViewController::MenuViewController(const MenuViewController& other)
    : Component(other),
      requiresPerspective(other.requiresPerspective),
      isPopup(other.isPopup),
      openSubmenu(other.openSubmenu),
      safeAreaTransform(other.safeAreaTransform),
      defaultSelectedElement(other.defaultSelectedElement),
      doesAllowFocus(other.doesAllowFocus),
      allowsExitToHome(other.allowsExitToHome) {}

void MenuViewController::VisitRefs(RefVisitor& v) { Fields().VisitRefs(*this, v); }

void MenuViewController::TrySetActive(Node& node, bool active) {
  if (node.ActiveSelf() != active) node.SetActive(active);
}

MenuViewController* MenuViewController::ParentMenu() const {
  const Node* parent = GetNode().Parent();
  return parent != nullptr ? parent->GetComponent<MenuViewController>() : nullptr;
}

MenuViewController* MenuViewController::OpenChildOf(const MenuViewController& parent) const {
  return isPopup ? parent.openPopupMenu : parent.openSubmenu.Get();
}

void MenuViewController::EnableAllMenus() {
  GetNode().SetActive(true);
  ForEachChildScreen(GetNode(), [](MenuViewController& child) { child.EnableAllMenus(); });
}

void MenuViewController::FindOutletConnections() {
  MenuMembers members;
  RegisterMembers(members);
  for (const MenuMembers::Entry& entry : members.Entries()) {
    if (entry.outlet != nullptr) entry.outlet->Load(*this);
    if (entry.segue != nullptr) entry.segue->Load(GetScene());
  }
  ForEachChildScreen(GetNode(), [](MenuViewController& child) { child.FindOutletConnections(); });
}

void MenuViewController::Setup() {
  menuController = MenuController::Shared();
  submenus.clear();
  popupMenus.clear();
  ForEachChildScreen(GetNode(), [this](MenuViewController& child) {
    (child.isPopup ? popupMenus : submenus).push_back(&child);
    child.Setup();
    TrySetActive(child.GetNode(), child.OpenChildOf(*this) == &child);
  });
}

void MenuViewController::FitSafeArea() {
  RectTransform* panel = safeAreaTransform.Get();
  const RectTransform* own = GetNode().GetComponent<RectTransform>();
  const Device& device = Device::Shared();
  if (panel == nullptr || own == nullptr || device.ScreenWidth() <= 0) return;
  const float screenWidth = static_cast<float>(device.ScreenWidth());
  const float screenHeight = static_cast<float>(device.ScreenHeight());
  const float k = own->Width() / screenWidth;
  const PixelRect safe = device.SafeArea();
  const float extra = menuController != nullptr ? menuController->offsetSafeAreaAmount : 0.0f;
  panel->SetOffsets({safe.x * k, safe.y * k + extra},
                    {(safe.x + safe.width - screenWidth) * k, (safe.y + safe.height - screenHeight) * k - extra});
}

void MenuViewController::UpdateFrame() {
  FitSafeArea();
  if (MenuViewController* sub = openSubmenu.Get()) sub->UpdateFrame();
  if (openPopupMenu != nullptr) openPopupMenu->UpdateFrame();
  for (MenuViewController* sub : submenus) TrySetActive(sub->GetNode(), sub == openSubmenu.Get());
  for (MenuViewController* popup : popupMenus) TrySetActive(popup->GetNode(), popup == openPopupMenu);
  if (Input::Shared().GetButtonDown(input::kCancel)) MenuButtonTapped();
  if (!openSubmenu && openPopupMenu == nullptr && !doesAllowFocus && menuController != nullptr) {
    if (UiCanvas* canvas = menuController->GetCanvas()) canvas->SetSelected(nullptr);
  }
}

void MenuViewController::FixedUpdateFrame() {
  if (MenuViewController* sub = openSubmenu.Get()) sub->FixedUpdateFrame();
  if (openPopupMenu != nullptr) openPopupMenu->FixedUpdateFrame();
}

void MenuViewController::LateUpdateFrame() {
  if (MenuViewController* sub = openSubmenu.Get()) sub->LateUpdateFrame();
  if (openPopupMenu != nullptr) openPopupMenu->LateUpdateFrame();
}

void MenuViewController::Open() {
  MenuViewController* screen = this;
  while (MenuViewController* parent = screen->ParentMenu()) {
    MenuViewController* current = screen->OpenChildOf(*parent);
    if (current != nullptr && current != screen && current->IsOpen()) TrySetActive(current->GetNode(), false);
    if (screen->isPopup) {
      parent->openPopupMenu = screen;
    } else {
      parent->openSubmenu = CompRef<MenuViewController>(screen);
    }
    TrySetActive(screen->GetNode(), true);
    screen->DidOpen();
    screen = parent;
  }
}

void MenuViewController::Close() {
  MenuViewController* parent = ParentMenu();
  if (parent == nullptr) return;
  if (isPopup && parent->openPopupMenu == this) parent->openPopupMenu = nullptr;
  if (!isPopup && parent->openSubmenu.Get() == this) parent->openSubmenu = {};
}

bool MenuViewController::IsOpen() const {
  const MenuViewController* parent = ParentMenu();
  return parent == nullptr || parent->openSubmenu.Get() == this || parent->openPopupMenu == this;
}

bool MenuViewController::IsHierarchyOpen() const {
  for (const MenuViewController* screen = this; const MenuViewController* parent = screen->ParentMenu();
       screen = parent) {
    if (parent->openSubmenu.Get() != screen && parent->openPopupMenu != screen) return false;
  }
  return true;
}

MenuViewController* MenuViewController::GetLowestOpenMenu() {
  if (isPopup) return this;
  MenuViewController* screen = this;
  while (MenuViewController* sub = screen->openSubmenu.Get()) screen = sub;
  return screen;
}

void MenuViewController::PerformSegue(MenuSegueWrapper& segue) {
  MenuViewController* destination = segue.GetDestination();
  if (destination == nullptr) {
    DevLog::Error("menu " + GetNode().Name(), segue.GetTargetName() + " has no destination; nothing opens");
    return;
  }
  destination->WillOpenWithSegue(segue);
  destination->GetLowestOpenMenu()->Open();
  destination->previousMenu = this;
  if (menuController != nullptr) {
    if (MenuViewController* root = menuController->rootMenuViewController) root->RefreshFocusAfterFrame();
  }
}

void MenuViewController::RefreshFocusAfterFrame() {
  refreshStartFrame_ = Time::Shared().FrameCount();
  refreshLastFrame_ = refreshStartFrame_;
}

void MenuViewController::OnFrame() {
  if (refreshStartFrame_ == kNoRefresh) return;
  const int64_t frame = Time::Shared().FrameCount();
  // The wait belongs to the node: a frame in which the node was inactive ends it.
  if (frame > refreshLastFrame_ + 1) {
    refreshStartFrame_ = kNoRefresh;
    return;
  }
  refreshLastFrame_ = frame;
  if (frame - refreshStartFrame_ < 2) return;
  refreshStartFrame_ = kNoRefresh;
  FocusController::Shared().RefreshFocusItems();
}

std::vector<FocusableView*> MenuViewController::GetFocusableViews() {
  std::vector<FocusableView*> views;
  for (Node* child : GetNode().Children()) {
    if (child->GetComponent<MenuViewController>() != nullptr || !child->ActiveSelf()) continue;
    for (FocusableView* view : child->GetComponentsInChildren<FocusableView>()) {
      if (view->IsActiveAndEnabled()) views.push_back(view);
    }
  }
  return views;
}

}  // namespace gv
