#pragma once

namespace gv {

/// What a purchase did, for the screen that asked: on NotEnoughCoins it opens the notice (and
/// may show the shortfall); on a gift it opens the free-offer screen.
struct PurchaseResult {
  enum class Outcome {
    Bought,          ///< paid (or free) and stored
    NotEnoughCoins,  ///< nothing changed
    AlreadyOwned,    ///< nothing changed
    AtMaximum,       ///< an upgrade with no further level; nothing changed
  };

  Outcome outcome = Outcome::Bought;
  int price = 0;      ///< coins asked (0 for a gift)
  int shortfall = 0;  ///< coins missing when NotEnoughCoins, else 0
  bool gift = false;  ///< the item was the free gift

  bool Succeeded() const { return outcome == Outcome::Bought; }
};

}  // namespace gv
