/*
 * Drives the skater and board shops by clicking their buttons in a loaded menu, then checks what
 * reached the saved game data, the run's skater, the analytics reporter and the other screens. The
 * fixture seeds state through DB::BatchSave, opens a shop focused on a chosen item, and clicks
 * through a helper that fails on a hidden button. Ownership and selection are saved before a shop
 * opens, while coins are also set on an open shop. Many checks follow a click with no frame
 * between, which pins the change to the click itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/graphics/MeshRenderer.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiModelView.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/AnalyticsReporter.h"
#include "progression/Boards.h"
#include "progression/RecordingAnalyticsReporter.h"
#include "progression/Skaters.h"
#include "run/control/GameplayController.h"
#include "run/skater/CharacterVariation.h"
#include "run/skater/MaterialSlot.h"
#include "run/tuning/ConstantsController.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/screens/settings/SnapshotMenuViewController.h"
#include "ui/screens/shop/BoardsTabMenuViewController.h"
#include "ui/screens/shop/FreeOfferPopupMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/shop/SkaterTabMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"

namespace gv {
namespace {

/// The skater and board shops in their container, with the notice and the free-offer popup as
/// the root's popups, over the run's skater of the test course.
class ShopScreensTest : public ::testing::Test {
 protected:
  ShopScreensTest() {
    // The reporter goes in before the menu loads, so an event sent while loading would be recorded
    // too. Tests that expect exactly one event therefore also prove that start-up reports nothing.
    AnalyticsReporter::Install(&analytics);
    game.LoadMenu({"ui/screens/skater-tab", "ui/screens/not-enough-coins", "ui/screens/free-offer-popup",
                   "ui/screens/snapshot"});
    game.Frame();
  }

  GameData& Data() { return *GameData::Shared(); }
  int Coins() { return Data().CoinAmount.Value(); }
  void SetCoins(int coins) {
    DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(coins); });
  }
  const ConstantsController& Constants() const { return ConstantsController::Shared(); }
  template <typename T>
  T& Screen() {
    return *game.Screen<T>();
  }
  // A failed ASSERT leaves only this helper, not the calling test. After a hidden or null button
  // the test runs on without the click, so its later failures may only be consequences of the
  // first.
  static void Press(UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name() << " is hidden";
    button->Click();
  }
  // Null counts as not shown, and a button that is active itself but sits under an inactive parent
  // is not shown either.
  static bool Shown(const UiButton* button) { return button != nullptr && button->GetNode().ActiveInHierarchy(); }

  SkatersTabMenuViewController& OpenSkaters(SkaterType shown) {
    auto& shop = Screen<SkatersTabMenuViewController>();
    shop.Open();
    game.Frame();
    const auto& order = Constants().skaters.storeOrder;
    // The item's index is its position in the store order, so the carousel has to list its items
    // in that same order. A type absent from the list would give the list's size, one past the
    // last item, so pass only types the store sells.
    shop.carrousel->FocusOnItem(static_cast<int>(std::find(order.begin(), order.end(), shown) - order.begin()));
    game.Frame();
    return shop;
  }
  BoardsTabMenuViewController& OpenBoards(BoardType shown) {
    auto& shop = Screen<BoardsTabMenuViewController>();
    shop.Open();
    game.Frame();
    const auto& order = Constants().boards.storeOrder;
    // The same lookup as for skaters, over the boards' own store order.
    shop.carrousel->FocusOnItem(static_cast<int>(std::find(order.begin(), order.end(), shown) - order.begin()));
    game.Frame();
    return shop;
  }

  Player& RunSkater() { return *GameplayController::Shared()->player.Get(); }
  SkaterType RunSkaterType() {
    // A model without a variation reads as Default. Expecting any other type therefore also proves
    // that a model is loaded, while expecting Default does not.
    const CharacterVariation* variation = RunSkater().animations.characterVariation.Get();
    return variation != nullptr ? variation->type : SkaterType::Default;
  }
  /// The colour of the first painted part of the run's skater model.
  Color RunSkaterPaint() {
    Node* root = RunSkater().animations.characterRoot.Get();
    for (MaterialSlot* slot : root->GetComponentsInChildren<MaterialSlot>(true)) {
      if (auto* drawer = slot->GetNode().GetComponent<MeshRenderer>()) return drawer->material.color;
    }
    return Color::Clear();
  }
  /// The colour that part takes in colour scheme `index` of the skater's gameplay list.
  Color SchemePaint(SkaterType type, int index) {
    const Skater& skater = *Constants().skaters.Find(type);
    // The index wraps around the skater's own list, which may be shorter than the list of colours:
    // with three materials, index 4 takes entry 1. The skater must exist and its list must not be
    // empty, since neither is checked here.
    const CharacterMaterial& scheme = *Constants().skaters.FindMaterial(
        skater.gameplayMaterials[static_cast<size_t>(index) % skater.gameplayMaterials.size()]);
    Node* root = RunSkater().animations.characterRoot.Get();
    // Takes the first slot the scheme has a material for, while RunSkaterPaint takes the first
    // slot with a mesh renderer. Comparing the two is meaningful only while both stop at the same
    // slot.
    for (MaterialSlot* slot : root->GetComponentsInChildren<MaterialSlot>(true)) {
      if (const Material* material = scheme.Find(slot->slot)) return material->color;
    }
    return Color::Clear();
  }

  RecordingAnalyticsReporter analytics;  // before the game: reported to until the end
  testing::ScreenTestGame game;
};

TEST_F(ShopScreensTest, BuyingASkaterWithExactlyItsPriceOwnsSelectsAndTheRunRidesIt) {
  const testing::FailOnDevLogErrors noErrors;
  auto& shop = OpenSkaters(SkaterType::Bear);
  // Exactly the price is the lowest sum that must still buy. The notice test covers the other side
  // of that edge, one coin less.
  SetCoins(Skaters::GetPrice(SkaterType::Bear));
  EXPECT_TRUE(Shown(shop.buyButton.Get()));
  // The buy, select and selected buttons exclude each other, so each state is checked by the one
  // that shows and the two that don't.
  EXPECT_FALSE(Shown(shop.selectButton.Get()) || Shown(shop.selectedButton.Get()));
  EXPECT_EQ(shop.buyButton->GetNode().GetComponentInChildren<UiText>()->text, "15000");

  Press(shop.buyButton.Get());
  EXPECT_EQ(Coins(), 0);
  // Purchases are stored per id string, with 1 for owned. The second argument is what a missing
  // entry reads as, so an id never bought counts as 0.
  EXPECT_EQ(Data().CharacterPurchaseStates.GetValue("1", 0), 1);
  EXPECT_EQ(Data().SelectedCharacter.Value(), "1");
  // No frame has run since the press, so the run's skater must have been replaced within the
  // click.
  EXPECT_EQ(RunSkaterType(), SkaterType::Bear);
  EXPECT_TRUE(Shown(shop.selectedButton.Get()));
  EXPECT_FALSE(Shown(shop.buyButton.Get()) || Shown(shop.selectButton.Get()));
  // An ASSERT, because the next line indexes the first event and would read past the end of an
  // empty list.
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].args, std::vector<std::string>{"1"});
  EXPECT_FALSE(Screen<NotEnoughCoinsMenuViewController>().IsOpen());
}

TEST_F(ShopScreensTest, OneCoinShortOpensTheNoticeAndChangesNothing) {
  struct Case {
    const char* what;
    bool board;
  } cases[] = {{"skater", false}, {"board", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the chosen branch runs, so each pass opens just its own shop. Nothing is bought in the
    // first pass, which is why both can share one fixture and expect the same untouched saves.
    UiButton* buy =
        c.board ? OpenBoards(Boards::FromNumber(2)).buyButton.Get() : OpenSkaters(SkaterType::Bear).buyButton.Get();
    const int price = c.board ? Boards::GetPrice(Boards::FromNumber(2)) : Skaters::GetPrice(SkaterType::Bear);
    SetCoins(price - 1);
    Press(buy);
    EXPECT_TRUE(Screen<NotEnoughCoinsMenuViewController>().IsOpen());
    EXPECT_EQ(Coins(), price - 1);
    // Both purchase lists and both selections are checked in each pass, so a failed board purchase
    // that touched the skater data would show up as well.
    EXPECT_EQ(Data().CharacterPurchaseStates.GetValue("1", 0), 0);
    EXPECT_EQ(Data().BoardPurchaseStates.GetValue("1", 0), 0);
    EXPECT_EQ(Data().SelectedCharacter.Value(), "0");
    EXPECT_EQ(Data().SelectedBoard.Value(), "0");
    EXPECT_EQ(RunSkaterType(), SkaterType::Default);
    EXPECT_TRUE(Shown(buy));
    EXPECT_TRUE(analytics.events.empty());
    // Closed again so that the next pass sees the notice open because of its own press, not left
    // over from this one.
    Screen<NotEnoughCoinsMenuViewController>().Action_Close();
    game.Frame();
  }
}

TEST_F(ShopScreensTest, SelectingStoresOnlyAnOwnedSkaterAndTheRunReloadsIt) {
  // Ownership is written straight into the save, before the shop opens, so the select button shows
  // without a purchase and no coins are involved.
  DB::BatchSave(Data(), [&] { Data().CharacterPurchaseStates.SetValue(Skaters::GetID(SkaterType::Shark), 1); });
  auto& shop = OpenSkaters(SkaterType::Shark);
  EXPECT_TRUE(Shown(shop.selectButton.Get()));
  Press(shop.selectButton.Get());
  EXPECT_EQ(Data().SelectedCharacter.Value(), Skaters::GetID(SkaterType::Shark));
  EXPECT_EQ(RunSkaterType(), SkaterType::Shark);
  EXPECT_TRUE(Shown(shop.selectedButton.Get()));

  // A skater not owned is never stored, and the run keeps the stored one.
  shop.carrousel->FocusOnItem(static_cast<int>(Constants().skaters.storeOrder.size()) - 1);
  // Calls the action directly, because Press would fail if the shop hides the select button for
  // this skater. The check relies on the last skater in the store order being neither owned nor
  // Shark.
  shop.Action_Select();
  EXPECT_EQ(Data().SelectedCharacter.Value(), Skaters::GetID(SkaterType::Shark));
  EXPECT_EQ(RunSkaterType(), SkaterType::Shark);
}

TEST_F(ShopScreensTest, OpeningFocusesTheSavedSkaterOrTheFirstOneAndShowsItsModel) {
  const struct {
    const char* saved;
    int position;
  } cases[] = {{"5", 7}, {"42", 0}};  // Monkey is eighth in the store; "42" names no skater
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Saved before Open, since opening is what turns the saved id into a carousel position. An id
    // that matches no skater has to fall back to position 0.
    DB::BatchSave(Data(), [&] { Data().SelectedCharacter.SetValue(c.saved); });
    auto& shop = Screen<SkatersTabMenuViewController>();
    shop.Open();
    game.Frame();
    EXPECT_EQ(shop.carrousel->selectedItem, c.position);
    ASSERT_NE(shop.currentCharacterV.Get(), nullptr);
    EXPECT_EQ(shop.currentCharacterV->type, Constants().skaters.storeOrder[static_cast<size_t>(c.position)]);
    EXPECT_EQ(shop.currentCharacter->Parent(), shop.characterRoot.Get());
    // Both passes use the same shop, so in the second one a model left from the first would raise
    // the count to three.
    EXPECT_EQ(shop.characterRoot->ChildCount(), 2u) << "the skater and the selected board, nothing left over";
  }
}

TEST_F(ShopScreensTest, PressingACarouselItemScrollsToItAndShowsItsSkater) {
  auto& shop = OpenSkaters(SkaterType::Default);
  // The carousel's child nodes are its items in store order, so child 2 is the item for entry 2.
  Node* third = shop.carrousel->GetNode().Child(2);
  ASSERT_NE(third, nullptr);
  Press(third->GetComponent<UiButton>());
  EXPECT_EQ(shop.carrousel->selectedItem, 2);
  // The content moves against the item's own offset, hence the minus sign. No frame runs after the
  // press, so the scroll has to arrive at once instead of easing there.
  EXPECT_FLOAT_EQ(shop.carrousel->offset, -shop.carrousel->OffsetForItem(2));
  ASSERT_NE(shop.currentCharacterV.Get(), nullptr);
  EXPECT_EQ(shop.currentCharacterV->type, Constants().skaters.storeOrder[2]);
  EXPECT_EQ(shop.characterName->text, Skaters::GetName(Constants().skaters.storeOrder[2]));
  // Which of the two shows depends on whether this skater is owned. Either is accepted, as the
  // test is about scrolling.
  EXPECT_TRUE(Shown(shop.buyButton.Get()) || Shown(shop.selectButton.Get()));
}

// A carousel's kept thumbnails are drawn anew when what they show changes: every skater's for a
// new colour, and only the board that turns in the board shop, every frame it turns.
TEST_F(ShopScreensTest, ThumbnailsAreDrawnAnewWhenTheirModelsChange) {
  // Collects one revision per thumbnail in the order of the hierarchy, so two lists taken from the
  // same carousel can be compared index by index.
  const auto revisions = [](const CarrouselItemSelector& carrousel) {
    std::vector<uint64_t> seen;
    for (const UiModelView* view : carrousel.GetNode().GetComponentsInChildren<UiModelView>(true)) {
      EXPECT_TRUE(view->cached);
      seen.push_back(view->Revision());
    }
    return seen;
  };
  auto& skaters = OpenSkaters(SkaterType::Default);
  const std::vector<uint64_t> before = revisions(*skaters.carrousel.Get());
  // One thumbnail per store entry. A carousel without any would otherwise let the loop below pass
  // with nothing checked.
  ASSERT_EQ(before.size(), Constants().skaters.storeOrder.size());
  Press(skaters.nextColorButton.Get());
  const std::vector<uint64_t> after = revisions(*skaters.carrousel.Get());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_GT(after[i], before[i]) << "skater item " << i;

  auto& boards = OpenBoards(BoardType::B1);
  // Taken after OpenBoards has run its frames, so only the single frame below can account for a
  // difference.
  const std::vector<uint64_t> still = revisions(*boards.carrousel.Get());
  game.Frame();
  const std::vector<uint64_t> turned = revisions(*boards.carrousel.Get());
  const auto selected = static_cast<size_t>(boards.carrousel->selectedItem);
  // Compares two truth values: the selected board's revision must have grown, and every other
  // board's must not have.
  for (size_t i = 0; i < still.size(); ++i) EXPECT_EQ(turned[i] > still[i], i == selected) << "board item " << i;
}

TEST_F(ShopScreensTest, ColourButtonsWrapAndPaintTheRunsSkaterAndTheSliderStoresItsVariant) {
  const int colours = static_cast<int>(Constants().skaters.colors.size());
  // Starting at colour 0 makes the first press backwards cross the end of the list. With a list of
  // six it would go from 0 to 5, and the next press forwards from 5 back to 0.
  DB::BatchSave(Data(), [&] { Data().CharacterColor.SetValue(0); });
  auto& shop = OpenSkaters(SkaterType::Default);
  Press(shop.previousColorButton.Get());
  EXPECT_EQ(Data().CharacterColor.Value(), colours - 1);
  EXPECT_EQ(RunSkaterPaint(), SchemePaint(SkaterType::Default, colours - 1));
  Press(shop.nextColorButton.Get());
  EXPECT_EQ(Data().CharacterColor.Value(), 0);
  EXPECT_EQ(RunSkaterPaint(), SchemePaint(SkaterType::Default, 0));
  EXPECT_EQ(shop.currentColor->color, Constants().skaters.colors[0]);

  // The slider's share of the colour list, cut: with six colours 0.19 is the first, 1 the last.
  const int variants = static_cast<int>(Constants().skaters.colorSliderColors.size());
  // The cases below are worked out for six variants, so a list of another length has to stop the
  // test here.
  ASSERT_EQ(variants, 6);
  // The expected variants are the value times six with the fraction dropped, held at the last
  // index: 0.19 gives 1.14 and so 1, 0.5 gives 3, 0.16 gives 0.96 and so 0, and 1.0 gives 6, held
  // at 5.
  const struct {
    float value;
    int variant;
  } cases[] = {{0.19f, 1}, {0.5f, 3}, {1.0f, 5}, {0.0f, 0}, {0.16f, 0}};
  for (const auto& c : cases) {
    const Node* ridden = RunSkater().animations.characterRoot->Child(0);
    // Has to be read before the slider moves and overwrites the stored variant. The last case,
    // 0.16, follows 0.0 and gives variant 0 again, so there the same model node must stay in
    // place.
    const bool changes = c.variant != Data().CharacterVariantIndex.Value();
    shop.colorSlider->SetValue(c.value);
    game.Frame();
    EXPECT_EQ(Data().CharacterVariantIndex.Value(), c.variant) << c.value;
    // The run's skater is loaded again for a new variant only.
    EXPECT_EQ(RunSkater().animations.characterRoot->Child(0) != ridden, changes) << c.value;
    EXPECT_EQ(shop.selectedColor->color, Constants().skaters.colorSliderColors[static_cast<size_t>(c.variant)]);
  }
  // Reopening puts the slider back on the stored variant.
  shop.colorSlider->SetValue(0.5f);
  game.Frame();
  shop.Open();
  // The stored variant 3 is placed over the five gaps between six variants, so the slider returns
  // to 0.6 and not to the 0.5 it was set to. Read back, 0.6 times six is 3.6, which is variant 3
  // again.
  EXPECT_FLOAT_EQ(shop.colorSlider->Value(), 3.0f / 5.0f);
}

TEST_F(ShopScreensTest, TheGiftBoardIsFreeOnceThenFollowedByTheFreeOfferPopup) {
  const testing::FailOnDevLogErrors noErrors;
  // A small sum other than zero, so that a charge of any size would show in the balance.
  SetCoins(7);
  auto& shop = OpenBoards(Boards::kGiftBoard);
  EXPECT_EQ(shop.buyButton->GetNode().GetComponentInChildren<UiText>()->text, "FREE");
  Press(shop.buyButton.Get());
  EXPECT_EQ(Coins(), 7);
  EXPECT_EQ(Data().BoardPurchaseStates.GetValue(Boards::GetID(Boards::kGiftBoard), 0), 1);
  EXPECT_EQ(Data().SelectedBoard.Value(), Boards::GetID(Boards::kGiftBoard));
  ASSERT_EQ(analytics.events.size(), 1u);
  // A gift is reported with a second argument after the id, while the bought skater's event
  // carries the id alone.
  EXPECT_EQ(analytics.events[0].args, (std::vector<std::string>{Boards::GetID(Boards::kGiftBoard), "gift"}));
  auto& popup = Screen<FreeOfferPopupMenuViewController>();
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(Shown(shop.selectedButton.Get()));
  // The run's board is the gift now.
  Node* boardModel = RunSkater().animations.boardRoot->Child(0);
  ASSERT_NE(boardModel, nullptr);
  EXPECT_EQ(boardModel->Name(), "B24");

  Press(popup.exitButton.Get());
  game.Frame();
  EXPECT_FALSE(popup.IsOpen());
  // Called directly, since the selected button has taken the buy button's place. Coins are no
  // obstacle here, so it is ownership that has to stop the action.
  shop.Action_Buy();  // owned now: nothing more is reported and the popup stays closed
  EXPECT_EQ(analytics.events.size(), 1u);
  EXPECT_FALSE(popup.IsOpen());
  // A placeholder still in the link would mean it was never filled in.
  EXPECT_EQ(popup.StorePageLink().find("{0}"), std::string::npos);
}

TEST_F(ShopScreensTest, BoardBadgesFollowTheBoardsPowersAndTheTabsFollowTheOpenShop) {
  auto& container = Screen<SkaterTabMenuViewController>();
  auto& boards = OpenBoards(Boards::FromNumber(9));
  for (const NodeRef* badge : std::initializer_list<const NodeRef*>{&boards.glideOutlet, &boards.superJumpOutlet,
                                                                    &boards.distanceMultiplierOutlet}) {
    ASSERT_NE(badge->Get(), nullptr);
    // Looks at the badge's own flag, so a hidden parent cannot make this pass.
    EXPECT_FALSE(badge->Get()->ActiveSelf()) << "no board has a power";
  }
  // The board hangs one level down, under the root's first child, not under the root itself.
  EXPECT_EQ(boards.currentBoard->Parent(), boards.boardRoot->Child(0));
  EXPECT_TRUE(container.boardsTab->IsOn());
  EXPECT_FALSE(container.skatersTab->IsOn());
  Press(container.skatersTab->button.Get());
  game.Frame();
  EXPECT_TRUE(Screen<SkatersTabMenuViewController>().IsOpen());
  EXPECT_TRUE(container.skatersTab->IsOn());
  EXPECT_FALSE(container.boardsTab->IsOn());
}

// Either shop's snapshot button shows the run's skater, the one chosen in the shop, through the
// snapshot camera; back returns to the shop it was opened from.
TEST_F(ShopScreensTest, TheSnapshotButtonShowsTheChosenSkaterAndBackReturnsToItsShop) {
  const testing::FailOnDevLogErrors noErrors;
  // The skater must be owned before the shop opens, or the select button pressed next would be
  // hidden.
  DB::BatchSave(Data(), [&] { Data().CharacterPurchaseStates.SetValue(Skaters::GetID(SkaterType::Cat), 1); });
  Press(OpenSkaters(SkaterType::Cat).selectButton.Get());
  auto& snapshot = Screen<SnapshotMenuViewController>();
  const Node& snapshotCamera = *GameplayController::Shared()->Camera().nodes.snapshotCamera.Get();

  // Base-class pointers let both shops go through the same steps. The skater is chosen only once,
  // so the board shop's pass also shows that the choice holds when the snapshot is opened from
  // there.
  const struct {
    MenuViewController* shop;
    UiButton* button;
  } cases[] = {{&Screen<SkatersTabMenuViewController>(), Screen<SkatersTabMenuViewController>().snapshotButton.Get()},
               {&Screen<BoardsTabMenuViewController>(), Screen<BoardsTabMenuViewController>().snapshotButton.Get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shop->TypeName());
    c.shop->Open();
    game.Frame();
    Press(c.button);
    game.Frame();
    EXPECT_TRUE(snapshot.IsHierarchyOpen());
    EXPECT_FALSE(c.shop->IsHierarchyOpen());
    // The camera is on only while the snapshot screen is open. The check after going back also
    // makes sure the next pass starts with it off.
    EXPECT_TRUE(snapshotCamera.ActiveSelf());
    EXPECT_EQ(RunSkaterType(), SkaterType::Cat) << "the camera sees the skater chosen in the shop";
    Press(snapshot.backButton.Get());
    game.Frame();
    EXPECT_TRUE(c.shop->IsHierarchyOpen());
    EXPECT_FALSE(snapshotCamera.ActiveSelf());
  }
}

// A pad player opening a shop lands on its main widget and reaches every button and item from it.
TEST_F(ShopScreensTest, EveryButtonAndItemIsReachedByThePadFromTheDefaultOne) {
  auto& container = Screen<SkaterTabMenuViewController>();
  auto& skaters = Screen<SkatersTabMenuViewController>();
  auto& boards = Screen<BoardsTabMenuViewController>();
  DB::BatchSave(Data(), [&] { Data().CharacterPurchaseStates.SetValue(Skaters::GetID(SkaterType::Cat), 1); });
  const struct {
    MenuSegueWrapper* segue;
    MenuViewController* screen;
    CarrouselItemSelector* carrousel;
    std::vector<UiButton*> buttons;
  } cases[] = {
      {&container.skatersSegue,
       &skaters,
       skaters.carrousel.Get(),
       {skaters.selectButton.Get(), skaters.previousColorButton.Get(), skaters.nextColorButton.Get(),
        skaters.snapshotButton.Get()}},
      {&container.boardsSegue, &boards, boards.carrousel.Get(), {boards.buyButton.Get(), boards.snapshotButton.Get()}},
  };
  FocusController& focus = FocusController::Shared();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen->TypeName());
    // Opens the shop through the container's segue, so the tabs and the back button shared by both
    // shops are on screen and can be reached as well.
    container.PerformSegue(*c.segue);
    game.Frames(3);
    // The second item: an owned skater to select, a board to buy.
    Press(c.carrousel->GetNode().Child(1)->GetComponent<UiButton>());
    game.Frame();
    // The press above changes which buttons show, so the focus items are gathered again before the
    // walk. If nothing holds the focus yet, one move down gives the walk a starting point.
    focus.RefreshFocusItems();
    if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
    const std::set<FocusableView*> reached = testing::ScreenTestGame::PadReachable();
    // A copy, because the case is const and the container's buttons and the carousel's items are
    // added for each shop.
    std::vector<UiButton*> buttons = c.buttons;
    buttons.push_back(container.backButton.Get());
    buttons.push_back(container.skatersTab->button.Get());
    buttons.push_back(container.boardsTab->button.Get());
    for (Node* item : c.carrousel->GetNode().Children()) buttons.push_back(item->GetComponent<UiButton>());
    for (UiButton* button : buttons) {
      ASSERT_NE(button, nullptr);
      // A button without a focusable view looks up null, which fails here unless null was itself
      // reached.
      EXPECT_TRUE(reached.contains(button->GetNode().GetComponent<FocusableView>())) << button->GetNode().Name();
    }
  }
}

}  // namespace
}  // namespace gv
