#pragma once

#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiSlider.h"
#include "core/ui/UiText.h"
#include "run/tuning/TuningEnums.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"
#include "ui/screens/settings/SnapshotMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

namespace gv {

class CharacterVariation;
struct Skater;

/// The skater shop: the skaters in a carousel in store order, the chosen one large on the
/// selected board, and buy, select and colour choices. Buying pays in one batch save and selects;
/// every select attempt and every colour change has the run's skater reload what is saved. The
/// snapshot button shows the chosen skater through the snapshot camera.
class SkatersTabMenuViewController final : public MenuViewControllerOf<SkatersTabMenuViewController>,
                                           public CarrouselItemSelectorDelegate {
 public:
  static constexpr std::string_view kTypeName = "SkatersTabMenuViewController";
  /// The fields this screen adds to a screen's (read with them).
  static const FieldTable<SkatersTabMenuViewController>& Fields();
  /// The shown skater and board, against the character root's own scale.
  static constexpr float kModelScale = 0.22472f;
  static constexpr float kScaleBlendRate = 10.0f;  ///< per second: items reach their size in about 0.1 s

  Outlet<UiButton> selectButton{"Select Button"};
  Outlet<UiButton> selectedButton{"Selected Button"};
  Outlet<UiButton> buyButton{"Buy Button"};
  Outlet<CarrouselItemSelector> carrousel{"Carrousel"};
  Outlet<UiText> characterName{"Character Name"};
  Outlet<UiButton> nextColorButton{"Right Button"};
  Outlet<UiButton> previousColorButton{"Left Button"};
  Outlet<UiImage> currentColor{"Current Color", "Image"};
  Outlet<UiSlider> colorSlider{"Color Slider"};
  Outlet<UiImage> selectedColor{"Selected Color"};
  Outlet<UiButton> snapshotButton{"Snapshot Button"};
  MenuSegue<NotEnoughCoinsMenuViewController> nsfSegue;
  MenuSegue<SnapshotMenuViewController> snapshotSegue;

  // ---- scene data ----
  /// The 3D node the shown skater and board stand on, on a stage a model view looks at.
  NodeRef characterRoot;

  // ---- shown ----
  NodeRef currentCharacter;
  NodeRef currentBoard;
  CompRef<CharacterVariation> currentCharacterV;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void CarrouselItemSelectorChangedSelection(CarrouselItemSelector& carrousel) override;
  void VisitRefs(RefVisitor& v) override;

  void Action_Buy();
  void Action_Select();
  void Action_NextColor();
  void Action_PreviousColor();
  /// Opens the snapshot of the chosen skater on the chosen board, back leading here.
  void Action_Snapshot();

  /// The skater of the carousel's selected item.
  SkaterType ShownSkater() const;

 private:
  void AddCarouselItems();
  void BuildColorStrip();
  void UpdateModel();
  void UpdateInterface();
  /// The variant the slider points at: its value times the colour count, cut and clamped.
  int SliderVariant() const;
  void FollowSlider();
  void ScaleItems();
  const Skater* ShownEntry() const;
};

}  // namespace gv
