#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// Asks the player to rate the game: yes opens the game's page in the app store, and either
/// answer closes the prompt.
class ReviewMenuViewController final : public MenuViewControllerOf<ReviewMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ReviewMenuViewController";
  static const FieldTable<ReviewMenuViewController>& Fields();

  Outlet<UiButton> yesButton{"Yes Button"};
  Outlet<UiButton> noButton{"No Button"};

  /// The store page's address; "{0}" stands for the app's store identifier.
  std::string storePageLink = "https://grindvale.example/store/{0}";

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void MenuButtonTapped() override;

  void Action_Yes();
  void Action_No();
  /// The address Action_Yes opens.
  std::string StorePageAddress() const;
};

}  // namespace gv
