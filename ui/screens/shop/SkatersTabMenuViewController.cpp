/*
 * Runs the skater shop around one index, the carousel's selected item, which ShownSkater turns
 * into a skater through the store order. Each change of selection or colour rebuilds the 3D models
 * in UpdateModel and then the buttons, name and price in UpdateInterface. Ownership, selection and
 * colours live in the saved data and are changed through CatalogueShop; after such a change the
 * run's skater is told to reload. The colour slider has no change event here: UpdateFrame compares
 * it with the saved variant every frame.
 */
#include "ui/screens/shop/SkatersTabMenuViewController.h"

#include <algorithm>
#include <string>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiModelView.h"
#include "persistence/GameData.h"
#include "progression/CatalogueShop.h"
#include "progression/Skaters.h"
#include "run/skater/CharacterVariation.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/shop/CoinPurchase.h"
#include "ui/screens/shop/ShopModels.h"

namespace gv {

namespace {

const SkatersDataModule& SkaterModule() { return ConstantsController::Shared().skaters; }

}  // namespace

const FieldTable<SkatersTabMenuViewController>& SkatersTabMenuViewController::Fields() {
  static const FieldTable<SkatersTabMenuViewController> table{
      Field("characterRoot", &SkatersTabMenuViewController::characterRoot),
  };
  return table;
}

void SkatersTabMenuViewController::VisitRefs(RefVisitor& v) {
  MenuViewController::VisitRefs(v);
  // The table from Fields supplies the references, so a reference field added there is visited
  // without a change here.
  Fields().VisitRefs(*this, v);
}

void SkatersTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(selectButton);
  members.Add(selectedButton);
  members.Add(buyButton);
  members.Add(carrousel);
  members.Add(characterName);
  members.Add(nextColorButton);
  members.Add(previousColorButton);
  members.Add(currentColor);
  members.Add(colorSlider);
  members.Add(selectedColor);
  members.Add(snapshotButton);
  members.Add(nsfSegue);
  members.Add(snapshotSegue);
}

void SkatersTabMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = selectButton.Get()) button->OnClick.Subscribe([this] { Action_Select(); });
  if (UiButton* button = buyButton.Get()) button->OnClick.Subscribe([this] { Action_Buy(); });
  if (UiButton* button = nextColorButton.Get()) button->OnClick.Subscribe([this] { Action_NextColor(); });
  if (UiButton* button = previousColorButton.Get()) button->OnClick.Subscribe([this] { Action_PreviousColor(); });
  if (UiButton* button = snapshotButton.Get()) button->OnClick.Subscribe([this] { Action_Snapshot(); });
  // The order matters: the carousel is initialized first, then given its item nodes, and reloads
  // once they all stand under it.
  if (CarrouselItemSelector* items = carrousel.Get()) {
    items->delegate = this;
    items->Initialize();
    AddCarouselItems();
    items->ReloadItems();
  }
  // Built once here and not in DidOpen, since every call creates new band nodes and reopening the
  // shop would pile them up.
  BuildColorStrip();
  // Shown at once, so a shop the scene starts on is whole before its first open.
  UpdateModel();
  UpdateInterface();
}

// Needs a carousel, which Setup has checked. Items are placed in store order, because ShownSkater
// later reads the selected item's index as a position in that same order.
void SkatersTabMenuViewController::AddCarouselItems() {
  const SkatersDataModule& skaters = SkaterModule();
  const int colour = GameData::Shared()->CharacterColor.Value();
  for (SkaterType type : skaters.storeOrder) {
    const Skater* skater = skaters.Find(type);
    Node* item = shop_models::Place(&carrousel->GetNode(), skaters.shopItemPrefab, 1.0f, "skater shop item");
    if (item == nullptr) continue;
    // Named after its skater, so a script or a test finds the item by its path.
    item->SetName(std::string(SkaterTypeNames()[static_cast<size_t>(type)]));
    // The item just placed is the carousel's last child, so its index is the child count less one:
    // the third child gets 2.
    shop_models::SelectOnPress(*item, *carrousel.Get(), static_cast<int>(carrousel->GetNode().ChildCount()) - 1);
    // A skater without a catalogue entry keeps its empty item. Dropping it would shift the later
    // items against the store order, and they would show the wrong skaters.
    if (skater == nullptr) continue;
    Node* thumbnail = shop_models::Place(item->FindChild("Root"), skater->thumbnailPrefab, 1.0f, "skater thumbnail");
    if (thumbnail == nullptr) continue;
    if (auto* variation = thumbnail->GetComponentInChildren<CharacterVariation>()) variation->ReloadTexture(colour);
  }
}

void SkatersTabMenuViewController::BuildColorStrip() {
  // One band per slider colour, side by side over the slider's first picture.
  UiSlider* slider = colorSlider.Get();
  Node* track = slider != nullptr ? slider->GetNode().Child(0) : nullptr;
  if (track == nullptr) return;
  const std::vector<Color>& colours = SkaterModule().colorSliderColors;
  const float count = static_cast<float>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    Node& band = GetNode().GetScene().CreateNode("Band " + std::to_string(i), track);
    auto& rect = band.AddComponent<RectTransform>();
    // Anchors are fractions of the track's width: with 4 colours, band 1 runs from 1/4 to 2/4. The
    // zero sizeDelta adds nothing to that, so the bands meet without gaps or overlap at any width.
    // With no colours the loop does not run, so nothing is divided by zero.
    rect.anchorMin = {static_cast<float>(i) / count, 0.0f};
    rect.anchorMax = {static_cast<float>(i + 1) / count, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto& image = band.AddComponent<UiImage>();
    image.color = colours[i];
    // The bands lie over the slider's picture and must let presses through to the slider.
    image.raycastTarget = false;
  }
}

void SkatersTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // The layout has to come before FocusOnItem, which scrolls by the measured items. The model and
  // interface follow the focus, because both read the selected item.
  shop_models::LayOut(GetNode());
  if (CarrouselItemSelector* items = carrousel.Get()) {
    items->FocusOnItem(shop_models::StorePosition(SkaterModule().storeOrder, CatalogueShop::SelectedSkater()));
  }
  UpdateModel();
  UpdateInterface();
  const int count = static_cast<int>(SkaterModule().colorSliderColors.size());
  // With a single colour the division below would be by zero, so the slider keeps its value.
  if (UiSlider* slider = colorSlider.Get(); slider != nullptr && count > 1) {
    // Spreads the variants over 0 to 1 so that SliderVariant reads the same one back: with 5
    // colours, variant 2 sets 2/4 = 0.5, and 0.5 * 5 = 2.5 is cut to 2. Opening the shop therefore
    // does not count as a colour change in FollowSlider.
    slider->SetValue(static_cast<float>(GameData::Shared()->CharacterVariantIndex.Value()) /
                     static_cast<float>(count - 1));
  }
}

SkaterType SkatersTabMenuViewController::ShownSkater() const {
  const std::vector<SkaterType>& order = SkaterModule().storeOrder;
  const int index = carrousel ? carrousel->selectedItem : 0;
  // An index outside the store order, as with an empty store, falls back to the default skater, so
  // callers need no range check.
  return index >= 0 && index < static_cast<int>(order.size()) ? order[static_cast<size_t>(index)] : SkaterType::Default;
}

// Null when the catalogue has no entry for the shown skater; each use checks for it.
const Skater* SkatersTabMenuViewController::ShownEntry() const { return SkaterModule().Find(ShownSkater()); }

// Builds everything anew from the saved data and the selected item, so it can be called after any
// change. The old copies go first, or each call would leave another skater and board under
// characterRoot.
void SkatersTabMenuViewController::UpdateModel() {
  shop_models::Remove(currentCharacter);
  shop_models::Remove(currentBoard);
  // Cleared with the model it belonged to, so FollowSlider finds nothing to paint if no new skater
  // can be placed.
  currentCharacterV = {};
  const GameData& data = *GameData::Shared();
  if (const Skater* skater = ShownEntry()) {
    if (Node* model = shop_models::Place(characterRoot.Get(), skater->shopPrefab, kModelScale, "shop skater")) {
      currentCharacter = NodeRef(model);
      // The skater's Animator is looked for on the model's first child, the board's below on the
      // model itself.
      shop_models::GiveController(model->Child(0), SkaterModule().shopAnimatorController);
      if (auto* variation = model->GetComponentInChildren<CharacterVariation>()) {
        currentCharacterV = CompRef<CharacterVariation>(variation);
        variation->ReloadTexture(data.CharacterColor.Value());
        // The base colour applies to every skater, the secondary one just to those whose entry
        // offers the slider.
        if (skater->colors) variation->SetSecondaryMaterialColor(data.CharacterVariantIndex.Value());
      }
    }
  }
  const BoardsDataModule& boards = ConstantsController::Shared().boards;
  // The board beside the skater is the player's selected one and does not depend on the carousel.
  if (const Board* board = boards.Find(CatalogueShop::SelectedBoard())) {
    if (Node* model = shop_models::Place(characterRoot.Get(), board->shopPrefab, kModelScale, "shop board")) {
      currentBoard = NodeRef(model);
      shop_models::GiveController(model, boards.shopAnimatorController);
    }
  }
  const bool hasColors = ShownEntry() != nullptr && ShownEntry()->colors;
  shop_models::Show(colorSlider.Get(), hasColors);
  shop_models::Show(selectedColor.Get(), hasColors);
  if (CarrouselItemSelector* items = carrousel.Get()) {
    // The base colour is shared by all skaters, so a step to another colour has to repaint every
    // thumbnail, not just the large model. Repainting comes before the views are refreshed, or
    // they would picture the old colour again.
    for (CharacterVariation* variation : items->GetNode().GetComponentsInChildren<CharacterVariation>(true)) {
      variation->ReloadTexture(data.CharacterColor.Value());
    }
    // The thumbnails' kept pictures show the colours they had.
    for (UiModelView* view : items->GetNode().GetComponentsInChildren<UiModelView>(true)) view->Refresh();
  }
}

void SkatersTabMenuViewController::UpdateInterface() {
  const SkaterType shown = ShownSkater();
  if (UiText* name = characterName.Get()) name->text = Skaters::GetName(shown);
  const bool owned = CatalogueShop::IsSkaterOwned(shown);
  const bool selected = owned && CatalogueShop::SelectedSkater() == shown;
  shop_models::ShowPurchaseButtons(selectButton.Get(), selectedButton.Get(), buyButton.Get(), owned, selected);
  if (!owned) coin_purchase::ShowPrice(buyButton.Get(), Skaters::GetPrice(shown));
  CoinButton::UpdateCoinUI();
  // Separate from the slider's flag in UpdateModel: variations governs the next and previous
  // colour buttons with their swatch, colors governs the slider. A skater may have either, both or
  // neither.
  const bool hasVariations = ShownEntry() != nullptr && ShownEntry()->variations;
  shop_models::Show(previousColorButton.Get(), hasVariations);
  shop_models::Show(nextColorButton.Get(), hasVariations);
  shop_models::Show(currentColor.Get(), hasVariations);
  const std::vector<Color>& colours = SkaterModule().colors;
  const int colour = GameData::Shared()->CharacterColor.Value();
  // The saved colour is checked against the palette first; an index outside it leaves the swatch
  // as it was.
  if (UiImage* image = currentColor.Get();
      image != nullptr && colour >= 0 && colour < static_cast<int>(colours.size())) {
    image->color = colours[static_cast<size_t>(colour)];
  }
}

// A skater already owned is not bought again. Too few coins open the notice, and success goes on
// to select the skater at once. Any other outcome changes nothing here beyond the refresh at the
// end.
void SkatersTabMenuViewController::Action_Buy() {
  const SkaterType shown = ShownSkater();
  if (!CatalogueShop::IsSkaterOwned(shown)) {
    const PurchaseResult result = CatalogueShop::BuySkater(shown);
    if (result.outcome == PurchaseResult::Outcome::NotEnoughCoins) {
      PerformSegue(nsfSegue);
    } else if (result.Succeeded()) {
      Action_Select();
    }
  }
  UpdateInterface();
}

void SkatersTabMenuViewController::Action_Select() {
  CatalogueShop::SelectSkater(ShownSkater());
  // Comes after the selection is made, because the run's skater loads what is saved.
  shop_models::ReloadRunSkater();
  UpdateInterface();
}

void SkatersTabMenuViewController::Action_Snapshot() {
  // The way back is set before the segue is performed, on every use, since the board shop has a
  // snapshot segue of its own and back must lead to the screen that opened it.
  if (SnapshotMenuViewController* snapshot = snapshotSegue.Destination()) snapshot->genericBackSegue.SetDestination(this);
  PerformSegue(snapshotSegue);
}

void SkatersTabMenuViewController::Action_NextColor() {
  CatalogueShop::NextColor();
  // The new colour must be stored before this, because UpdateModel and the run's skater both read
  // it from the saved data.
  UpdateModel();
  shop_models::ReloadRunSkater();
  UpdateInterface();
}

void SkatersTabMenuViewController::Action_PreviousColor() {
  CatalogueShop::PreviousColor();
  UpdateModel();
  shop_models::ReloadRunSkater();
  UpdateInterface();
}

void SkatersTabMenuViewController::CarrouselItemSelectorChangedSelection(CarrouselItemSelector& /*carrousel*/) {
  // The model is rebuilt for the newly selected item, but nothing is saved and the run's skater
  // stays as it is: browsing is not selecting.
  UpdateModel();
  UpdateInterface();
}

int SkatersTabMenuViewController::SliderVariant() const {
  const int count = static_cast<int>(SkaterModule().colorSliderColors.size());
  const float value = colorSlider ? colorSlider->Value() : 0.0f;
  // Cuts the slider's range into equal bands, one per colour: with 4 colours, 0.3 gives 1.2, so
  // variant 1. The full value 1.0 gives 4, which the clamp brings back to 3. Without colours the
  // result is 0, which is no valid index, so FollowSlider leaves early on an empty list.
  return std::clamp(static_cast<int>(value * static_cast<float>(count)), 0, std::max(count - 1, 0));
}

void SkatersTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  FollowSlider();
  ScaleItems();
}

void SkatersTabMenuViewController::FollowSlider() {
  const std::vector<Color>& colours = SkaterModule().colorSliderColors;
  if (colours.empty() || !colorSlider) return;
  const int variant = SliderVariant();
  if (UiImage* image = selectedColor.Get()) image->color = colours[static_cast<size_t>(variant)];
  // The secondary colour repaints the model, so only a skater that offers the slider follows it.
  CharacterVariation* variation = currentCharacterV.Get();
  if (variation != nullptr && ShownEntry() != nullptr && ShownEntry()->colors)
    variation->SetSecondaryMaterialColor(variant);
  // The preview above is painted every frame, but saving and reloading the run's skater wait until
  // the slider is in another band than the saved one. A slider moved within its band costs
  // neither.
  if (variant != GameData::Shared()->CharacterVariantIndex.Value()) {
    CatalogueShop::SetColorSlider(colorSlider->Value());
    shop_models::ReloadRunSkater();
  }
}

void SkatersTabMenuViewController::ScaleItems() {
  // Uniform sizes: a thumbnail is a 3D picture, and squashing its stage would bend its view.
  CarrouselItemSelector* items = carrousel.Get();
  if (items == nullptr) return;
  // Scales the step by the frame's duration, so the sizes change at a similar pace at any frame
  // rate. The clamp makes a long frame land on the target instead of passing it.
  const float blend = Clamp01(Time::Shared().FrameTime() * kScaleBlendRate);
  for (size_t i = 0; i < items->items.size(); ++i) {
    RectTransform* item = items->items[i].Get();
    if (item == nullptr) continue;
    // The selected item grows toward full size and the others shrink toward 0.8; each goes part of
    // the remaining way per frame, so a change of selection shows as a smooth swap.
    const float size = static_cast<int>(i) == items->selectedItem ? 1.0f : 0.8f;
    shop_models::ScaleToward(item->GetNode(), {size, size, size}, blend);
  }
}

}  // namespace gv
