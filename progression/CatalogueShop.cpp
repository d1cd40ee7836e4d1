/*
 * Buys, selects and recolours directly on the shared game data; nothing is cached here, so each
 * call works from the current values. Ownership is a map from catalogue id to 1, and a selection
 * is the id's text. The public skater and board methods pick the matching fields, id and price,
 * then leave the work to the shared helpers, which deal with ownership before they store a choice.
 */
#include "progression/CatalogueShop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/DevLog.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/AnalyticsReporter.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// An id missing from the map reads as 0, so a new catalogue item counts as not owned in an
// existing save.
bool Owns(const IntDictionaryValue& states, const std::string& id) { return states.GetValue(id, 0) == 1; }

/// The common purchase: check the coins, report, then own, pay and select in one batch.
PurchaseResult Buy(IntDictionaryValue& states, StringValue& selection, const std::string& id, int price,
                   const char* eventName) {
  GameData& data = *GameData::Shared();
  // Ownership is tested before the coins, so buying an item again never charges twice, whatever
  // the balance.
  if (Owns(states, id)) return {PurchaseResult::Outcome::AlreadyOwned, price, 0, false};
  const int coins = data.CoinAmount.Value();
  // Reports the shortfall: a price of 500 against 380 coins gives 120. Exactly 500 coins are
  // enough and leave 0.
  if (coins < price) return {PurchaseResult::Outcome::NotEnoughCoins, price, price - coins, false};
  // Sent only after both refusals are ruled out, so a failed attempt produces no event.
  AnalyticsReporter::Shared().ReportEvent(eventName, {id});
  DB::BatchSave(data, [&] {
    states.SetValue(id, 1);
    data.CoinAmount.SetValue(coins - price);
  });
  // The choice is stored after ownership, which keeps the rule that a selected item is an owned
  // one.
  DB::BatchSave(data, [&] { selection.SetValue(id); });
  return {PurchaseResult::Outcome::Bought, price, 0, false};
}

// Leaves out the price lookup and the coin check, so it succeeds with 0 coins. Both results carry
// true where Buy returns false.
PurchaseResult TakeGift(const std::string& id) {
  GameData& data = *GameData::Shared();
  if (Owns(data.BoardPurchaseStates, id)) return {PurchaseResult::Outcome::AlreadyOwned, 0, 0, true};
  AnalyticsReporter::Shared().ReportEvent("buy_board", {id, "gift"});
  DB::BatchSave(data, [&] { data.BoardPurchaseStates.SetValue(id, 1); });
  DB::BatchSave(data, [&] { data.SelectedBoard.SetValue(id); });
  return {PurchaseResult::Outcome::Bought, 0, 0, true};
}

bool Select(const IntDictionaryValue& states, StringValue& selection, const std::string& id) {
  if (!Owns(states, id)) return false;
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&] { selection.SetValue(id); });
  return true;
}

/// Moves the stored colour by step around a list of count colours.
void StepColor(int step) {
  const int count = static_cast<int>(ConstantsController::Shared().skaters.colors.size());
  // The wrap below takes a remainder by count, which would divide by zero for an empty list.
  if (count == 0) {
    DevLog::Error("skaters", "the colour list is empty; the colour stays");
    return;
  }
  GameData& data = *GameData::Shared();
  // Wraps also from a stored index outside the list (a damaged or older save).
  const int next = ((data.CharacterColor.Value() + step) % count + count) % count;
  DB::BatchSave(data, [&] { data.CharacterColor.SetValue(next); });
}

}  // namespace

bool CatalogueShop::IsSkaterOwned(Skaters::Type character) {
  return Owns(GameData::Shared()->CharacterPurchaseStates, Skaters::GetID(character));
}

bool CatalogueShop::IsBoardOwned(Boards::Type board) {
  return Owns(GameData::Shared()->BoardPurchaseStates, Boards::GetID(board));
}

PurchaseResult CatalogueShop::BuySkater(Skaters::Type character) {
  GameData& data = *GameData::Shared();
  return Buy(data.CharacterPurchaseStates, data.SelectedCharacter, Skaters::GetID(character),
             Skaters::GetPrice(character), "buy_character");
}

PurchaseResult CatalogueShop::BuyBoard(Boards::Type board) {
  // Must come before Buy, which would charge the catalogue price for this board.
  if (board == Boards::kGiftBoard) return TakeGift(Boards::GetID(board));
  GameData& data = *GameData::Shared();
  return Buy(data.BoardPurchaseStates, data.SelectedBoard, Boards::GetID(board), Boards::GetPrice(board), "buy_board");
}

bool CatalogueShop::SelectSkater(Skaters::Type character) {
  GameData& data = *GameData::Shared();
  return Select(data.CharacterPurchaseStates, data.SelectedCharacter, Skaters::GetID(character));
}

bool CatalogueShop::SelectBoard(Boards::Type board) {
  GameData& data = *GameData::Shared();
  return Select(data.BoardPurchaseStates, data.SelectedBoard, Boards::GetID(board));
}

Skaters::Type CatalogueShop::SelectedSkater() {
  return Skaters::GetCharacterType(GameData::Shared()->SelectedCharacter.Value());
}

// A stored id that names no board reads as B1, so callers get a valid board even from a damaged
// save.
Boards::Type CatalogueShop::SelectedBoard() { return Boards::GetBoardType(GameData::Shared()->SelectedBoard.Value()); }

void CatalogueShop::NextColor() { StepColor(+1); }

// The remainder keeps its sign in C++: from index 0 of 5 colours, -1 % 5 is -1, and adding 5
// before the second remainder gives 4.
void CatalogueShop::PreviousColor() { StepColor(-1); }

void CatalogueShop::SetColorSlider(float sliderValue) {
  const int count = static_cast<int>(ConstantsController::Shared().skaters.colorSliderColors.size());
  // NaN has to stop here, because clamping does not remove it and converting it to int is
  // undefined.
  if (count == 0 || std::isnan(sliderValue)) {
    DevLog::Error("skaters", "no colour-slider colours or no slider value; the secondary colour stays");
    return;
  }
  // Splits the slider into count equal bands: with 8 colours 0.5 gives 4, and 1.0 gives 8, which
  // the outer clamp brings back to the last index, 7.
  const int index =
      std::clamp(static_cast<int>(std::clamp(sliderValue, 0.0f, 1.0f) * static_cast<float>(count)), 0, count - 1);
  GameData& data = *GameData::Shared();
  // Slider moves within one colour's band end here without a save.
  if (index == data.CharacterVariantIndex.Value()) return;
  DB::BatchSave(data, [&] { data.CharacterVariantIndex.SetValue(index); });
}

}  // namespace gv
