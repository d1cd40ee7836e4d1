/*
 * Turns the popup's buttons and the back input into one yes or no answer. They all end in
 * Action_Answer, which hands the result to the opener's completeAction and closes the popup. The
 * opener sets that callback before opening.
 */
#include "ui/screens/objectives/SkipMissionMenuViewController.h"

#include "ui/screens/Popups.h"

namespace gv {

void SkipMissionMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(exitButton);
  members.Add(cancelButton);
  members.Add(yesButton);
}

void SkipMissionMenuViewController::Setup() {
  MenuViewController::Setup();
  for (UiButton* button : {exitButton.Get(), cancelButton.Get()}) {
    if (button != nullptr) button->OnClick.Subscribe([this] { Action_Answer(false); });
  }
  if (UiButton* button = yesButton.Get()) button->OnClick.Subscribe([this] { Action_Answer(true); });
}

void SkipMissionMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  popups::PlaceForCamera(*this);
  popups::TakePadFocus(*this);
}

void SkipMissionMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Repeated each frame so that the placement keeps up with the camera while the popup is open.
  popups::PlaceForCamera(*this);
}

void SkipMissionMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Answer(false);
}

void SkipMissionMenuViewController::Action_Answer(bool skip) {
  // A second press in the same frame finds the popup closed and answers nothing.
  if (!IsOpen()) return;
  // The callback may be empty; the popup then just closes. It runs before the close, so the popup
  // is still open during it.
  if (completeAction) completeAction(skip);
  popups::Close(*this);
}

}  // namespace gv
