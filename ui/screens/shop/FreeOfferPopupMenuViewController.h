#pragma once

#include <string>

#include "core/templates/FieldTable.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The thank-you after the free gift board: asks for a store review. "Leave Review" opens the
/// app's store page and closes the popup; "Cancel" only closes it.
class FreeOfferPopupMenuViewController final : public MenuViewControllerOf<FreeOfferPopupMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "FreeOfferPopupMenuViewController";
  /// The fields this screen adds to a screen's (read with them).
  static const FieldTable<FreeOfferPopupMenuViewController>& Fields();

  Outlet<UiButton> exitButton{"Panel", "Cancel"};
  Outlet<UiButton> leaveReviewButton{"Panel", "Leave Review"};

  // ---- configuration ----
  std::string storePageLink;  ///< the store's app-details link; "{0}" stands for the app id
  std::string appIdentifier;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void MenuButtonTapped() override;

  void Action_Close();
  void Action_LeaveReview();
  /// The link with the app id in place of "{0}".
  std::string StorePageLink() const;
};

}  // namespace gv
