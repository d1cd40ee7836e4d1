/*
 * Closes the gallery's popup by one route: the close button and the back input both end in
 * Action_Close, which closes the panel before asking the parent menu to refresh its focus.
 */
#include "ui/framework/gallery/GalleryPopupMenuViewController.h"

namespace gv {

void GalleryPopupMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(closeButton);
}

void GalleryPopupMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = closeButton.Get()) button->OnClick.Subscribe([this] { Action_Close(); });
}

void GalleryPopupMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  // Checked after the base handler, so a popup no longer open is left alone.
  if (IsOpen()) Action_Close();
}

void GalleryPopupMenuViewController::Action_Close() {
  Close();
  if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
}

}  // namespace gv
