#pragma once

#include <functional>

#include "core/events/Event.h"

namespace gv {

/// One kind of balance display's refresh event and where its amount is read.
struct BalanceSlot {
  Event<> refresh;
  std::function<long long()> amount;
};

/// What the coin and gem displays share for one game. Made on first use, gone with the game.
struct BalanceDisplays {
  static BalanceDisplays& Shared();

  BalanceSlot coins;
  BalanceSlot gems;
};

}  // namespace gv
