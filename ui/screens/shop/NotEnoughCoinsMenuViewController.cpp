/*
 * Wires a notice whose buttons and back input all end in the same Action_Close, so "yes" starts
 * nothing that "no" does not. The shared popup helpers place it, take the pad's focus and close
 * it.
 */
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

#include "ui/screens/Popups.h"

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
  popups::PlaceForCamera(*this);
  popups::TakePadFocus(*this);
}

void NotEnoughCoinsMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Placed again each frame as well as on opening, so the position does not depend on where the
  // camera was when the popup opened.
  popups::PlaceForCamera(*this);
}

void NotEnoughCoinsMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Close();
}

void NotEnoughCoinsMenuViewController::Action_Close() {
  popups::Close(*this);
}

}  // namespace gv
