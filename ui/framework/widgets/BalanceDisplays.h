#pragma once

#include <functional>

#include "core/events/Event.h"

namespace gv {

/// What the coin and gem displays share for one game: their refresh events and where the saved
/// amounts are read. Made on first use, gone with the game.
struct BalanceDisplays {
  static BalanceDisplays& Shared();

  Event<> OnCoinUIUpdate;
  Event<> OnGemUIUpdate;
  std::function<long long()> coinAmount;
  std::function<long long()> gemAmount;
};

}  // namespace gv
