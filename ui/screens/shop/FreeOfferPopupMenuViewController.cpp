/*
 * Runs a popup with two ways out: both buttons and the back input end in Action_Close, and the
 * review button opens the store page first. The page's link is put together from the two
 * configured fields at the moment it is needed.
 */
#include "ui/screens/shop/FreeOfferPopupMenuViewController.h"

#include "ui/screens/shop/StorePageOpener.h"

namespace gv {

const FieldTable<FreeOfferPopupMenuViewController>& FreeOfferPopupMenuViewController::Fields() {
  static const FieldTable<FreeOfferPopupMenuViewController> table{
      Field("storePageLink", &FreeOfferPopupMenuViewController::storePageLink),
      Field("appIdentifier", &FreeOfferPopupMenuViewController::appIdentifier),
  };
  return table;
}

void FreeOfferPopupMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(exitButton);
  members.Add(leaveReviewButton);
}

void FreeOfferPopupMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = exitButton.Get()) button->OnClick.Subscribe([this] { Action_Close(); });
  if (UiButton* button = leaveReviewButton.Get()) button->OnClick.Subscribe([this] { Action_LeaveReview(); });
}

void FreeOfferPopupMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Close();
}

void FreeOfferPopupMenuViewController::Action_Close() {
  Close();
  // The popup closes before the parent refreshes, so the focus is settled with the popup already
  // gone.
  if (MenuViewController* parent = ParentMenu()) parent->RefreshFocus();
}

std::string FreeOfferPopupMenuViewController::StorePageLink() const {
  std::string link = storePageLink;
  // Works on a copy, so the configured link keeps its placeholder. The first "{0}" (3 characters)
  // is replaced: "app/{0}" with "abc" gives "app/abc"; a link without it is returned unchanged.
  if (const size_t at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, appIdentifier);
  return link;
}

void FreeOfferPopupMenuViewController::Action_LeaveReview() {
  StorePageOpener::Open(StorePageLink());
  Action_Close();
}

}  // namespace gv
