#include "ui/framework/MenuController.h"

#include "core/device/Device.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

MenuController* MenuController::Shared() { return SharedSlot<MenuController>::Get(); }

MenuController::~MenuController() { SharedSlot<MenuController>::Uninstall(this); }

void MenuController::OnDestroy() { SharedSlot<MenuController>::Uninstall(this); }

float MenuController::ReferenceHeight(float screenHeight, float safeAreaHeight) const {
  if (screenHeight <= 0.0f) return targetHeight + 2.0f * offsetSafeAreaAmount;
  return targetHeight + (screenHeight - safeAreaHeight) * targetHeight / screenHeight + 2.0f * offsetSafeAreaAmount;
}

bool MenuController::OpenChainRequiresPerspective() const {
  for (const MenuViewController* screen = rootMenuViewController; screen != nullptr;
       screen = screen->openSubmenu.Get()) {
    if (screen->requiresPerspective) return true;
  }
  return false;
}

void MenuController::OnStart() {
  SharedSlot<MenuController>::Install(this);
  canvas_ = CompRef<UiCanvas>(GetNode().GetComponent<UiCanvas>());
  if (!canvas_) DevLog::Error("menu " + GetNode().Name(), "no UiCanvas on the menu root; the interface is not scaled");
  Node* root = rootMenu.Get();
  rootMenuViewController = root != nullptr ? root->GetComponent<MenuViewController>() : nullptr;
  if (rootMenuViewController == nullptr) {
    DevLog::Error("menu " + GetNode().Name(), "rootMenu carries no screen; there are no menus");
    return;
  }
  // Segues find their destinations only among active screens, so every screen is made active
  // before any link loads, and Setup runs only once every outlet of the tree is connected.
  rootMenuViewController->EnableAllMenus();
  // Screens set themselves up on a laid-out surface (widths and positions are real).
  if (UiCanvas* canvas = canvas_.Get()) {
    const Device& device = Device::Shared();
    canvas->UpdateLayout(device.ScreenWidth(), device.ScreenHeight());
  }
  rootMenuViewController->FindOutletConnections();
  rootMenuViewController->Setup();
  FocusController::Shared().Initialize(this);
}

void MenuController::OnFrame() {
  if (rootMenuViewController == nullptr) return;
  FocusController::Shared().UpdateFrame();
  const Device& device = Device::Shared();
  if (UiCanvas* canvas = canvas_.Get()) {
    canvas->referenceResolution = {1000.0f, ReferenceHeight(static_cast<float>(device.ScreenHeight()),
                                                            device.SafeArea().height)};
    canvas->UpdateLayout(device.ScreenWidth(), device.ScreenHeight());
  }
  rootMenuViewController->UpdateFrame();
  if (UiCanvas* canvas = canvas_.Get()) canvas->perspective = OpenChainRequiresPerspective();
}

void MenuController::OnFixedStep() {
  if (rootMenuViewController != nullptr) rootMenuViewController->FixedUpdateFrame();
}

void MenuController::OnLateFrame() {
  if (rootMenuViewController != nullptr) rootMenuViewController->LateUpdateFrame();
}

}  // namespace gv
