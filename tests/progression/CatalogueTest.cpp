/*
 * Checks item lookups by id and type, and the shop that buys, selects and colours them, against a
 * small catalogue set up for each test. Lookups read the catalogue, while ownership, selection and
 * coins live in the player's saved data, which the shop calls change and the tests read back.
 * Analytics events and the log are inspected too, so a refused purchase must leave no event and a
 * valid lookup no message.
 */
#include <gtest/gtest.h>

#include "progression/Boards.h"
#include "progression/CatalogueShop.h"
#include "progression/Skaters.h"
#include "progression/Worlds.h"
#include "tests/progression/ProgressionFixture.h"

namespace gv {
namespace {

// The item type is named by the caller and the enum type is deduced. Fields other than type and
// price keep their defaults.
template <typename Item, typename Type>
Item Priced(Type type, int price) {
  Item item;
  item.type = type;
  item.price = price;
  return item;
}

/// The shop on a small catalogue of its own: two paid skaters and two free ones, a paid board.
class CatalogueTest : public ProgressionTest {
 protected:
  // Most skaters and boards are left out on purpose, so that a valid type without a catalogue
  // entry can be tested.
  CatalogueTest() {
    constants->skaters.items = {Priced<Skater>(SkaterType::Default, 0), Priced<Skater>(SkaterType::Bear, 15000),
                                Priced<Skater>(SkaterType::Cat, 0), Priced<Skater>(SkaterType::Lion, 75000)};
    constants->boards.items = {Priced<Board>(BoardType::B1, 0), Priced<Board>(Boards::FromNumber(2), 1875)};
  }
};

TEST_F(CatalogueTest, IdsAreTheValuesAndPricesTheCataloguesWhichHasNoBoardAbilities) {
  EXPECT_EQ(Skaters::GetID(SkaterType::Toucan), "9");
  EXPECT_EQ(Skaters::GetCharacterType("5"), SkaterType::Monkey);
  // A name is the table's text of the entry's key, in the player's language.
  constants->skaters.items[3].nameKey = "ui_skater_lion";
  EXPECT_EQ(Skaters::GetName(SkaterType::Lion), "Leo");
  // Board numbers start at 1 and ids at 0, so board 38 has id 37.
  EXPECT_EQ(Boards::GetID(Boards::FromNumber(38)), "37");
  EXPECT_EQ(Boards::GetBoardType("23"), Boards::kGiftBoard);
  EXPECT_EQ(Skaters::GetPrice(SkaterType::Lion), 75000);
  EXPECT_EQ(Boards::GetPrice(Boards::FromNumber(2)), 1875);
  // Runs over the whole enum range, including boards this catalogue lacks, and none of these
  // questions may log anything.
  for (int value = 0; value < Boards::kCount; ++value) {
    const auto board = static_cast<BoardType>(value);
    EXPECT_FALSE(Boards::HasGlide(board) || Boards::HasJumpMultiplier(board) ||
                 Boards::HasDistanceScoreMultiplier(board));
    EXPECT_EQ(Boards::ScoreBoosterAddon(board), 0);
  }
  EXPECT_TRUE(DevLog::Lines().empty());

  // A valid type with no entry reads as price 0, the same as a free item; only the log tells them
  // apart.
  EXPECT_EQ(Skaters::GetPrice(SkaterType::Toucan), 0);
  EXPECT_TRUE(DevLog::Contains("no catalogue skater 9"));
  EXPECT_EQ(Boards::GetPrice(Boards::FromNumber(3)), 0);
  EXPECT_TRUE(DevLog::Contains("no catalogue board 2"));
}

TEST_F(CatalogueTest, IdsThatNameNothingAreLoggedAndReadAsTheFirstItem) {
  // The last case has a trailing space: a parser that stops at the first non-digit would wrongly
  // accept it as 1.
  for (const char* bad : {"", "10", "-1", "bear", "1 "}) {
    DevLog::Clear();
    EXPECT_EQ(Skaters::GetCharacterType(bad), SkaterType::Default) << bad;
    EXPECT_TRUE(DevLog::Contains("is no skater id")) << bad;
  }
  // The first id past the last board, whose id is 37.
  EXPECT_EQ(Boards::GetBoardType("38"), BoardType::B1);
  EXPECT_TRUE(DevLog::Contains("is no board id"));
}

TEST_F(CatalogueTest, WorldsKnowOnlyTheFirstWorld) {
  EXPECT_EQ(Worlds::GetID(WorldType::World1), "world_1");
  EXPECT_EQ(Worlds::GetPrice(WorldType::World1), 0);
  EXPECT_EQ(Worlds::GetWorldType("world_1"), WorldType::World1);
  EXPECT_TRUE(DevLog::Lines().empty());

  EXPECT_EQ(Worlds::GetWorldType("world_2"), WorldType::World1);
  EXPECT_TRUE(DevLog::Contains("Error, unknown world id: world_2"));
  EXPECT_EQ(Worlds::GetID(static_cast<WorldType>(1)), "");
  // An unknown world costs -1, so it cannot be mistaken for a free one, which costs 0.
  EXPECT_EQ(Worlds::GetPrice(static_cast<WorldType>(1)), -1);
  EXPECT_TRUE(DevLog::Contains("Error, unknown world: 1"));
}

TEST_F(CatalogueTest, FreshPlayerUsesTheFirstSkaterAndBoard) {
  EXPECT_TRUE(CatalogueShop::IsSkaterOwned(SkaterType::Default));
  EXPECT_TRUE(CatalogueShop::IsBoardOwned(BoardType::B1));
  // The cat costs nothing but is still not owned: ownership comes from the saved state, not from
  // the price.
  EXPECT_FALSE(CatalogueShop::IsSkaterOwned(SkaterType::Cat));
  EXPECT_EQ(CatalogueShop::SelectedSkater(), SkaterType::Default);
  EXPECT_EQ(CatalogueShop::SelectedBoard(), BoardType::B1);
}

TEST_F(CatalogueTest, BuyingWithExactlyThePriceOwnsPaysAndSelects) {
  // Exactly the price, the boundary at which a strict comparison would refuse the purchase.
  SetCoins(15000);
  const PurchaseResult result = CatalogueShop::BuySkater(SkaterType::Bear);
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(Data().CoinAmount.Value(), 0);
  EXPECT_EQ(Data().CharacterPurchaseStates.GetValue("1"), 1);
  EXPECT_EQ(Data().SelectedCharacter.Value(), "1");
  EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{{"buy_character", {"1"}}}));

  EXPECT_TRUE(CatalogueShop::BuySkater(SkaterType::Cat).Succeeded());  // free, with no coins
  EXPECT_EQ(Data().SelectedCharacter.Value(), "2");
  EXPECT_EQ(Data().CoinAmount.Value(), 0);

  // Buying again is refused before anything changes: the cat stays selected and the events remain
  // the two from the real purchases.
  EXPECT_EQ(CatalogueShop::BuySkater(SkaterType::Bear).outcome, PurchaseResult::Outcome::AlreadyOwned);
  EXPECT_EQ(Data().SelectedCharacter.Value(), "2");
  EXPECT_EQ(analytics.events.size(), 2u);
}

TEST_F(CatalogueTest, TooFewCoinsChangeNothingAndReportTheShortfall) {
  SetCoins(1000);
  const PurchaseResult skater = CatalogueShop::BuySkater(SkaterType::Lion);
  EXPECT_EQ(skater.outcome, PurchaseResult::Outcome::NotEnoughCoins);
  // The price less the coins held: 75000 - 1000 = 74000, and for the board 1875 - 1000 = 875. The
  // second figure also shows that the first attempt took no coins.
  EXPECT_EQ(skater.shortfall, 74000);
  const PurchaseResult board = CatalogueShop::BuyBoard(Boards::FromNumber(2));
  EXPECT_EQ(board.shortfall, 875);
  EXPECT_EQ(Data().CoinAmount.Value(), 1000);
  EXPECT_FALSE(CatalogueShop::IsSkaterOwned(SkaterType::Lion));
  EXPECT_FALSE(CatalogueShop::IsBoardOwned(Boards::FromNumber(2)));
  EXPECT_EQ(Data().SelectedCharacter.Value(), "0");
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(CatalogueTest, GiftBoardIsTakenWithoutTouchingTheCoins) {
  SetCoins(300);
  // This board has no entry in the test catalogue, so taking it must not depend on finding a price
  // there.
  const PurchaseResult result = CatalogueShop::BuyBoard(Boards::kGiftBoard);
  EXPECT_TRUE(result.Succeeded());
  EXPECT_TRUE(result.gift);
  EXPECT_EQ(Data().CoinAmount.Value(), 300);
  EXPECT_EQ(Data().BoardPurchaseStates.GetValue("23"), 1);
  EXPECT_EQ(Data().SelectedBoard.Value(), "23");
  // The extra parameter separates a gift from a paid purchase, whose event carries the id alone.
  EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{{"buy_board", {"23", "gift"}}}));
}

TEST_F(CatalogueTest, OnlyOwnedItemsAreSelected) {
  // Board 5 has id 4, the key used for its saved state below.
  EXPECT_FALSE(CatalogueShop::SelectBoard(Boards::FromNumber(5)));
  EXPECT_EQ(Data().SelectedBoard.Value(), "0");
  // Any stored state other than 1 is not owned.
  DB::BatchSave(Data(), [&] { Data().BoardPurchaseStates.SetValue("4", 2); });
  EXPECT_FALSE(CatalogueShop::SelectBoard(Boards::FromNumber(5)));
  DB::BatchSave(Data(), [&] { Data().BoardPurchaseStates.SetValue("4", 1); });
  EXPECT_TRUE(CatalogueShop::SelectBoard(Boards::FromNumber(5)));
  EXPECT_EQ(CatalogueShop::SelectedBoard(), Boards::FromNumber(5));
}

TEST_F(CatalogueTest, ColoursWrapBothWaysAndTheSliderPicksItsShare) {
  constants->skaters.colors = {Color(), Color(), Color()};
  constants->skaters.colorSliderColors = {Color(), Color(), Color(), Color()};
  struct Step {
    int from;
    bool next;
    int to;
  };
  // With three colours, 2 steps forward to 0 and 0 back to 2. Stored values outside the range wrap
  // too: 7 back is 6, which gives 0, and -5 forward is -4, which gives 2. The % operator alone
  // would give -1 there, so a negative remainder needs correcting.
  for (const Step& s : {Step{2, true, 0}, Step{0, false, 2}, Step{1, true, 2}, Step{7, false, 0}, Step{-5, true, 2}}) {
    DB::BatchSave(Data(), [&] { Data().CharacterColor.SetValue(s.from); });
    s.next ? CatalogueShop::NextColor() : CatalogueShop::PreviousColor();
    EXPECT_EQ(Data().CharacterColor.Value(), s.to) << s.from;
  }
  // The expected indices fit four equal shares: 0.26 x 4 = 1.04 picks 1 and 0.74 x 4 = 2.96 picks
  // 2. A full slider would give 4, one past the end, so it is held at 3, and values outside 0 to 1
  // go to the nearest end.
  for (const auto& [slider, index] : {std::pair{0.0f, 0}, {0.26f, 1}, {0.74f, 2}, {1.0f, 3}, {1.5f, 3}, {-0.2f, 0}}) {
    CatalogueShop::SetColorSlider(slider);
    EXPECT_EQ(Data().CharacterVariantIndex.Value(), index) << slider;
  }
  // Out-of-range colours and slider positions are corrected silently, unlike unknown ids.
  EXPECT_TRUE(DevLog::Lines().empty());
}

}  // namespace
}  // namespace gv
