#pragma once

#include <string>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/AnyMenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The skater seen through the snapshot camera, with a button that saves the picture to the
/// player's pictures (a download on the web) and back, to the screen that opened it.
class SnapshotMenuViewController final : public MenuViewControllerOf<SnapshotMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SnapshotMenuViewController";

  Outlet<UiButton> backButton{"Back Button"};
  Outlet<UiButton> placeButton{"Place Button"};
  Outlet<RectTransform> centerRect{"Center"};
  /// Where back leads: the opener points it at itself before it opens this screen.
  AnyMenuSegue genericBackSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void MenuButtonTapped() override;

  void Action_Back();
  /// Saves the picture the snapshot camera sees.
  void Action_Place();
  /// The picture's file name, from the local date and time ("grindvale-2026-12-25-18-30-05.png").
  static std::string SnapshotFileName();
};

}  // namespace gv
