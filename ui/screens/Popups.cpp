/*
 * Sets a popup's depth and scale for the current canvas and passes the focus between it and its
 * parent menu, keeping no state of its own.
 */
#include "ui/screens/Popups.h"

#include "core/scene/Node.h"
#include "core/ui/UiCanvas.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuViewController.h"

namespace gv::popups {

void PlaceForCamera(MenuViewController& popup) {
  // Without a menu controller or a canvas the scale falls back to full size, as for an
  // orthographic camera.
  const UiCanvas* canvas = MenuController::Shared() != nullptr ? MenuController::Shared()->GetCanvas() : nullptr;
  const float scale = canvas != nullptr && canvas->perspective ? kPerspectiveScale : 1.0f;
  Node& node = popup.GetNode();
  Vec3 position = node.WorldPosition();
  // Only the depth changes; x and y keep their place.
  position.z = kDepth;
  node.SetWorldPosition(position);
  node.SetLocalScale({scale, scale, scale});
}

void TakePadFocus(MenuViewController& popup) {
  if (FocusController& focus = FocusController::Shared(); focus.active) {
    focus.SetFocusedView(popup.GetDefaultFocusedElement());
  }
}

void Close(MenuViewController& popup) {
  popup.Close();
  // The parent takes the focus only after the popup has closed.
  if (MenuViewController* parent = popup.ParentMenu()) parent->RefreshFocus();
}

}  // namespace gv::popups
