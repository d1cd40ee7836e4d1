#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

#include "core/scene/Node.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuController.h"

namespace gv {

void NotEnoughCoinsMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(exitButton);
  members.Add(cancelButton);
  members.Add(yesButton);
}

void NotEnoughCoinsMenuViewController::Setup() {
  MenuViewController::Setup();
  for (UiButton* button : {exitButton.Get(), cancelButton.Get(), yesButton.Get()}) {
    if (button != nullptr) button->OnClick.Subscribe([this] { Action_Close(); });
  }
}

void NotEnoughCoinsMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  PlaceAtDepth();
  // The focus follows the screen under a popup; a pad player is moved onto the notice instead.
  if (FocusController& focus = FocusController::Shared(); focus.active) focus.SetFocusedView(GetDefaultFocusedElement());
}

void NotEnoughCoinsMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  PlaceAtDepth();
}

void NotEnoughCoinsMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Close();
}

void NotEnoughCoinsMenuViewController::Action_Close() {
  Close();
  if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
}

void NotEnoughCoinsMenuViewController::PlaceAtDepth() {
  const UiCanvas* canvas = MenuController::Shared() != nullptr ? MenuController::Shared()->GetCanvas() : nullptr;
  const bool perspective = canvas != nullptr && canvas->perspective;
  Node& node = GetNode();
  Vec3 position = node.WorldPosition();
  position.z = kDepth;
  node.SetWorldPosition(position);
  const float scale = perspective ? kPerspectiveScale : 1.0f;
  node.SetLocalScale({scale, scale, scale});
}

}  // namespace gv
