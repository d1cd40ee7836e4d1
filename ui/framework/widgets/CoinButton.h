#pragma once

#include "ui/framework/widgets/BalanceButton.h"

namespace gv {

/// The coin balance: every coin display of the scene shows the saved coin amount, refreshed
/// through UpdateCoinUI() after any change of coins.
class CoinButton final : public BalanceButton<CoinButton> {
 public:
  static constexpr std::string_view kTypeName = "CoinButton";

  static BalanceSlot& Slot() { return BalanceDisplays::Shared().coins; }
  static Event<>& OnCoinUIUpdate() { return RefreshEvent(); }
  /// Refreshes every coin display, then every gem display.
  static void UpdateCoinUI();
};

}  // namespace gv
