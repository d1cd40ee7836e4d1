#pragma once

namespace gv {

class UiButton;

/// What every coin purchase of the game does with the saved coins.
namespace coin_purchase {

/// Takes price from the saved CoinAmount in one batch save and refreshes every coin display; with
/// fewer coins saved it changes nothing and answers false (the caller opens the not-enough-coins
/// notice). The coins of a run under way do not count until the run is settled.
bool SpendSavedCoins(int price);

/// Shows price as a whole number in the button's first text (its own label, else the first text
/// below it).
void ShowPrice(UiButton* button, int price);

}  // namespace coin_purchase

}  // namespace gv
