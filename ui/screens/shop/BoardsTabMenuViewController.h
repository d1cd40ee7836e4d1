#pragma once

#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "run/tuning/TuningEnums.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/screens/settings/SnapshotMenuViewController.h"
#include "ui/screens/shop/FreeOfferPopupMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

namespace gv {

/// The board shop: the boards in a carousel in store order, the chosen one large and turning,
/// the badges of its powers, and buy and select. The gift board is taken for free and followed by
/// the free-offer popup; every select attempt has the run's skater reload its board. The snapshot
/// button shows the chosen skater on the chosen board through the snapshot camera.
class BoardsTabMenuViewController final : public MenuViewControllerOf<BoardsTabMenuViewController>,
                                          public CarrouselItemSelectorDelegate {
 public:
  static constexpr std::string_view kTypeName = "BoardsTabMenuViewController";
  /// The fields this screen adds to a screen's (read with them).
  static const FieldTable<BoardsTabMenuViewController>& Fields();
  static constexpr float kSelectedItemScale = 1.7f;
  static constexpr float kItemTurnSpeed = 50.0f;   ///< degrees per second, the selected item about its z
  static constexpr float kScaleBlendRate = 10.0f;  ///< per second

  Outlet<UiButton> selectButton{"Select Button"};
  Outlet<UiButton> selectedButton{"Selected Button"};
  Outlet<UiButton> buyButton{"Buy Button"};
  Outlet<CarrouselItemSelector> carrousel{"Carrousel"};
  Outlet<UiText> upgradeText{"Upgrade Text"};
  Outlet<UiButton> snapshotButton{"Snapshot Button"};
  MenuSegue<NotEnoughCoinsMenuViewController> nsfSegue;
  MenuSegue<FreeOfferPopupMenuViewController> freeOfferSegue;
  MenuSegue<SnapshotMenuViewController> snapshotSegue;

  // ---- scene data ----
  NodeRef boardRoot;  ///< the 3D pivot whose first child carries the shown board
  NodeRef glideOutlet;
  NodeRef superJumpOutlet;
  NodeRef distanceMultiplierOutlet;

  NodeRef currentBoard;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) override;
  void VisitRefs(RefVisitor& v) override;
  /// The shown one of the buy, select and selected buttons.
  FocusableView* GetDefaultFocusedElement() override;

  void Action_Buy();
  void Action_Select();
  /// Opens the snapshot of the chosen skater on the chosen board, back leading here.
  void Action_Snapshot();

  /// The board of the carousel's selected item.
  BoardType ShownBoard() const;

 private:
  void AddCarouselItems();
  void UpdateModel();
  void UpdateInterface();
  void AnimateItems();
};

}  // namespace gv
