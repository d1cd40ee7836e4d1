#pragma once

#include <functional>

#include "ui/framework/widgets/BalanceButton.h"

namespace gv {

/// The coin balance: every coin display of the scene shows the saved coin amount, refreshed
/// through UpdateCoinUI() after any change of coins.
class CoinButton final : public BalanceButton<CoinButton> {
 public:
  static constexpr std::string_view kTypeName = "CoinButton";

  /// The refresh every coin display listens to.
  static Event<>& OnCoinUIUpdate();
  /// Refreshes every coin display, then every gem display.
  static void UpdateCoinUI();
  /// Sets up every coin display present in the scene (read-only until a screen adds a handler).
  static void Initialize(const Scene& scene);
  /// Where the saved coin amount is read; the game installs it with its data set. Until then
  /// displays show 0.
  static void SetAmountSource(std::function<long long()> source);

  static Event<>& RefreshEvent() { return OnCoinUIUpdate(); }
  static long long Amount();
};

}  // namespace gv
