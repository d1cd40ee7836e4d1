/*
 * Takes prices from the saved balance and writes them on buttons; the balance is checked before
 * the batch save begins, so a refused purchase writes nothing and refreshes no display.
 */
#include "ui/screens/shop/CoinPurchase.h"

#include <string>

#include "core/scene/Node.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "ui/framework/widgets/CoinButton.h"

namespace gv::coin_purchase {

bool SpendSavedCoins(int price) {
  GameData& data = *GameData::Shared();
  // Holding exactly the price is enough: 100 coins at a price of 100 pass and leave 0.
  if (data.CoinAmount.Value() < price) return false;
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(data.CoinAmount.Value() - price); });
  CoinButton::UpdateCoinUI();
  return true;
}

void ShowPrice(UiButton* button, int price) {
  if (button == nullptr) return;
  if (UiText* text = button->GetNode().GetComponentInChildren<UiText>()) text->text = std::to_string(price);
}

}  // namespace gv::coin_purchase
