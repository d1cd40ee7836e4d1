/*
 * Prompts for a store rating and closes on either answer. Yes opens the store page and then takes
 * the same closing path as No, and the menu button counts as No while the prompt is open.
 */
#include "ui/screens/settings/ReviewMenuViewController.h"

#include "core/device/Device.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

const FieldTable<ReviewMenuViewController>& ReviewMenuViewController::Fields() {
  static const FieldTable<ReviewMenuViewController> table{
      Field("storePageLink", &ReviewMenuViewController::storePageLink),
  };
  return table;
}

void ReviewMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(yesButton);
  members.Add(noButton);
}

void ReviewMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = yesButton.Get()) button->OnClick.Subscribe([this] { Action_Yes(); });
  if (UiButton* button = noButton.Get()) button->OnClick.Subscribe([this] { Action_No(); });
}

void ReviewMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_No();
}

std::string ReviewMenuViewController::StorePageAddress() const {
  std::string address = storePageLink;
  // Only the first "{0}" is replaced, its three characters giving way to the identifier; a link
  // without one is returned unchanged. The work is done on a copy, so storePageLink keeps its
  // placeholder for the next call.
  if (const size_t at = address.find("{0}"); at != std::string::npos) {
    address.replace(at, 3, ConstantsController::Shared().app.appID());
  }
  return address;
}

void ReviewMenuViewController::Action_Yes() {
  Device::Shared().OpenURL(StorePageAddress());
  Action_No();
}

void ReviewMenuViewController::Action_No() {
  Close();
  // Focus goes back to the parent menu after closing, so the pad has something to act on there.
  if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
}

}  // namespace gv
