/*
 * Runs the shop's board tab: a carousel of boards, a large model of the one in front, and buttons
 * to buy, select or photograph it. The carousel's selected index is the shared state; ShownBoard
 * maps it to a board through storeOrder, and the model, perks, price and actions all follow from
 * that. A change of selection arrives through the delegate call, which rebuilds the model and then
 * the interface. UpdateFrame separately animates the carousel items.
 */
#include "ui/screens/shop/BoardsTabMenuViewController.h"

#include <string>

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/time/Time.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiModelView.h"
#include "localisation/TranslationSource.h"
#include "progression/Boards.h"
#include "progression/CatalogueShop.h"
#include "run/tuning/ConstantsController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/shop/CoinPurchase.h"
#include "ui/screens/shop/ShopModels.h"

namespace gv {

namespace {

const BoardsDataModule& BoardModule() { return ConstantsController::Shared().boards; }

// A reference that finds no node is passed over, so a perk without an icon in the scene does no
// harm.
void Show(const NodeRef& node, bool shown) {
  if (Node* found = node.Get()) MenuViewController::TrySetActive(*found, shown);
}

/// The node a board model goes under: the first child of a root, or nullptr.
Node* FirstChild(Node* root) { return root != nullptr ? root->Child(0) : nullptr; }

}  // namespace

const FieldTable<BoardsTabMenuViewController>& BoardsTabMenuViewController::Fields() {
  static const FieldTable<BoardsTabMenuViewController> table{
      Field("boardRoot", &BoardsTabMenuViewController::boardRoot),
      Field("glideOutlet", &BoardsTabMenuViewController::glideOutlet),
      Field("superJumpOutlet", &BoardsTabMenuViewController::superJumpOutlet),
      Field("distanceMultiplierOutlet", &BoardsTabMenuViewController::distanceMultiplierOutlet),
  };
  return table;
}

void BoardsTabMenuViewController::VisitRefs(RefVisitor& v) {
  MenuViewController::VisitRefs(v);
  // The fields in the table are node references held outside the outlets, so they are visited
  // through the table; a new one needs a row there.
  Fields().VisitRefs(*this, v);
}

void BoardsTabMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(selectButton);
  members.Add(selectedButton);
  members.Add(buyButton);
  members.Add(carrousel);
  members.Add(upgradeText);
  members.Add(snapshotButton);
  members.Add(nsfSegue);
  members.Add(freeOfferSegue);
  members.Add(snapshotSegue);
}

void BoardsTabMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = selectButton.Get()) button->OnClick.Subscribe([this] { Action_Select(); });
  if (UiButton* button = buyButton.Get()) button->OnClick.Subscribe([this] { Action_Buy(); });
  if (UiButton* button = snapshotButton.Get()) button->OnClick.Subscribe([this] { Action_Snapshot(); });
  if (CarrouselItemSelector* items = carrousel.Get()) {
    // The delegate is set before the carousel is initialized, and the items are placed before
    // ReloadItems, so the carousel knows whom to tell and has its children when it loads them.
    items->delegate = this;
    items->Initialize();
    AddCarouselItems();
    items->ReloadItems();
  }
  // Shown at once, so a shop the scene starts on is whole before its first open.
  UpdateModel();
  UpdateInterface();
}

void BoardsTabMenuViewController::AddCarouselItems() {
  const BoardsDataModule& boards = BoardModule();
  // Setup calls this once it has found the carousel, which is used below without a check. The
  // items go in by storeOrder, because ShownBoard reads the selected index as a position in that
  // list.
  for (BoardType type : boards.storeOrder) {
    const Board* board = boards.Find(type);
    Node* item = shop_models::Place(&carrousel->GetNode(), boards.shopItemPrefab, 1.0f, "board shop item");
    if (item == nullptr) continue;
    // Named after its board ("B24"), so a script or a test finds the item by its path.
    std::string name(1, 'B');
    // The number is the enum value plus one, so value 23 becomes "B24".
    item->SetName(name.append(std::to_string(static_cast<int>(type) + 1)));
    // Counted after the item is placed, so the last child's index is the count less one: with
    // three children, the new item answers to index 2.
    shop_models::SelectOnPress(*item, *carrousel.Get(), static_cast<int>(carrousel->GetNode().ChildCount()) - 1);
    // An item whose board is not found stays without a thumbnail, which keeps the later items at
    // their positions in storeOrder.
    if (board == nullptr) continue;
    if (Node* model =
            shop_models::Place(FirstChild(item->FindChild("Root")), board->shopPrefab, 1.0f, "board thumbnail")) {
      shop_models::StopAnimation(*model);
    }
  }
}

void BoardsTabMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  shop_models::LayOut(GetNode());
  if (CarrouselItemSelector* items = carrousel.Get()) {
    // The carousel moves to the selected board first, because both updates below ask it which
    // board is shown.
    items->FocusOnItem(shop_models::StorePosition(BoardModule().storeOrder, CatalogueShop::SelectedBoard()));
  }
  UpdateModel();
  UpdateInterface();
}

FocusableView* BoardsTabMenuViewController::GetDefaultFocusedElement() {
  // The authored default, the buy button, hides once the board is owned; a hidden default would
  // hold the pad's focus where no push leads away.
  for (UiButton* button : {buyButton.Get(), selectButton.Get(), selectedButton.Get()}) {
    // Tried in the order buy, select, selected, and the first one that is visible and focusable
    // wins. Visibility counts the parents too, so a button inside a hidden panel is skipped.
    if (button == nullptr || !button->GetNode().ActiveInHierarchy()) continue;
    if (FocusableView* view = button->GetNode().GetComponent<FocusableView>()) return view;
  }
  return MenuViewController::GetDefaultFocusedElement();
}

BoardType BoardsTabMenuViewController::ShownBoard() const {
  const std::vector<BoardType>& order = BoardModule().storeOrder;
  const int index = carrousel ? carrousel->selectedItem : 0;
  // An index outside the list falls back to B1: with five boards, 0 to 4 are valid, while -1 and 5
  // both give B1. A missing carousel counts as index 0.
  return index >= 0 && index < static_cast<int>(order.size()) ? order[static_cast<size_t>(index)] : BoardType::B1;
}

void BoardsTabMenuViewController::UpdateModel() {
  // The old model goes before the lookup, so models do not pile up, and a board that is not found
  // leaves the stand empty instead of showing the previous one.
  shop_models::Remove(currentBoard);
  const Board* board = BoardModule().Find(ShownBoard());
  if (board == nullptr) return;
  if (Node* model = shop_models::Place(FirstChild(boardRoot.Get()), board->shopPrefab, 1.0f, "shop board")) {
    shop_models::StopAnimation(*model);
    currentBoard = NodeRef(model);
  }
}

void BoardsTabMenuViewController::UpdateInterface() {
  const BoardType shown = ShownBoard();
  Show(glideOutlet, Boards::HasGlide(shown));
  Show(superJumpOutlet, Boards::HasJumpMultiplier(shown));
  Show(distanceMultiplierOutlet, Boards::HasDistanceScoreMultiplier(shown));
  if (UiText* text = upgradeText.Get()) text->text.clear();
  const bool owned = CatalogueShop::IsBoardOwned(shown);
  // Selected implies owned, so the buttons are never asked to show an unowned board as the one in
  // use.
  const bool selected = owned && CatalogueShop::SelectedBoard() == shown;
  shop_models::ShowPurchaseButtons(selectButton.Get(), selectedButton.Get(), buyButton.Get(), owned, selected);
  UiButton* buy = buyButton.Get();
  // One buy button serves all the boards, so its label is written anew for each unowned one: the
  // gift board says it is free, the others show their price.
  if (!owned && shown == Boards::kGiftBoard && buy != nullptr) {
    if (UiText* label = buy->GetNode().GetComponentInChildren<UiText>()) label->text = TranslationSource::Shared().GetString("ui_free");
  } else if (!owned) {
    coin_purchase::ShowPrice(buyButton.Get(), Boards::GetPrice(shown));
  }
  CoinButton::UpdateCoinUI();
}

void BoardsTabMenuViewController::Action_Buy() {
  const BoardType shown = ShownBoard();
  // Ownership is checked again at the press, so a board already owned is not bought twice.
  if (!CatalogueShop::IsBoardOwned(shown)) {
    const PurchaseResult result = CatalogueShop::BuyBoard(shown);
    if (result.outcome == PurchaseResult::Outcome::NotEnoughCoins) {
      PerformSegue(nsfSegue);
    } else if (result.Succeeded()) {
      // A bought board is put to use at once, before the free offer opens for a purchase that
      // brought a gift.
      Action_Select();
      if (result.gift) PerformSegue(freeOfferSegue);
    }
  }
  // Runs after every outcome, so the buttons and coins match the catalogue even when the purchase
  // failed.
  UpdateInterface();
}

void BoardsTabMenuViewController::Action_Select() {
  CatalogueShop::SelectBoard(ShownBoard());
  // The run's board is reloaded after the choice is stored, so that the reload comes when the new
  // board is already the selected one.
  shop_models::ReloadRunBoard();
  UpdateInterface();
}

void BoardsTabMenuViewController::Action_Snapshot() {
  // The snapshot screen's back button follows this segue, so it is pointed here before the screen
  // opens; with no destination, that screen only logs a warning and stays.
  if (SnapshotMenuViewController* snapshot = snapshotSegue.Destination()) snapshot->genericBackSegue.SetDestination(this);
  PerformSegue(snapshotSegue);
}

void BoardsTabMenuViewController::CarrouselItemSelectorChangedSelection(CarrouselItemSelector& /*carrousel*/) {
  UpdateModel();
  UpdateInterface();
}

void BoardsTabMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  AnimateItems();
}

void BoardsTabMenuViewController::AnimateItems() {
  CarrouselItemSelector* items = carrousel.Get();
  if (items == nullptr) return;
  const float frameTime = Time::Shared().FrameTime();
  // The share of the remaining way covered this frame. At a rate of 10, a frame of 0.016 seconds
  // covers 0.16 of it; the clamp keeps a long frame, such as 0.2 seconds, from overshooting the
  // target.
  const float blend = Clamp01(frameTime * kScaleBlendRate);
  for (size_t i = 0; i < items->items.size(); ++i) {
    RectTransform* item = items->items[i].Get();
    if (item == nullptr) continue;
    const bool selected = static_cast<int>(i) == items->selectedItem;
    const float size = selected ? kSelectedItemScale : 1.0f;
    // All the items are scaled toward their size, so one that loses the selection shrinks back to
    // 1 while the new one grows.
    shop_models::ScaleToward(item->GetNode(), {size, size, size}, blend);
    Node* turning = item->GetNode().Child(0);
    if (selected && turning != nullptr) {
      // The first child turns while the item itself is scaled, which keeps the two apart. Speed
      // times frame time makes the turn independent of the frame rate, and an item that loses the
      // selection stops at the angle it has reached.
      turning->SetLocalRotation(turning->LocalRotation() *
                                Quat::AngleAxis(kItemTurnSpeed * frameTime, Vec3::Forward()));
      // Its thumbnail shows it turning, so the kept picture is drawn anew.
      if (auto* view = item->GetNode().GetComponentInChildren<UiModelView>()) view->Refresh();
    }
  }
}

}  // namespace gv
