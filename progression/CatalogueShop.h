#pragma once

#include "progression/Boards.h"
#include "progression/PurchaseResult.h"
#include "progression/Skaters.h"

namespace gv {

/// Owning and choosing skaters and boards, and the skater's colours, on the game data. Every
/// change is one batch save; a purchase the coins do not cover changes nothing. After every
/// select the caller reloads the run's skater and board from the stored choice.
class CatalogueShop {
 public:
  static bool IsSkaterOwned(Skaters::Type character);
  static bool IsBoardOwned(Boards::Type board);

  /// Buys a skater that is not owned ("buy_character" with its id), pays and selects it.
  static PurchaseResult BuySkater(Skaters::Type character);
  /// Buys a board that is not owned ("buy_board" with its id), pays and selects it. The gift
  /// board is taken without touching the coins and reported with "gift".
  static PurchaseResult BuyBoard(Boards::Type board);

  /// Stores the choice when the item is owned; false (nothing stored) otherwise.
  static bool SelectSkater(Skaters::Type character);
  static bool SelectBoard(Boards::Type board);
  static Skaters::Type SelectedSkater();
  static Boards::Type SelectedBoard();

  /// Steps CharacterColor through the skaters' colour list, wrapping at both ends.
  static void NextColor();
  static void PreviousColor();
  /// Sets CharacterVariantIndex from a slider position in 0 ... 1 (stored only when it changes).
  static void SetColorSlider(float sliderValue);
};

}  // namespace gv
