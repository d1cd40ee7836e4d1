#pragma once

#include "ui/framework/widgets/BalanceButton.h"

namespace gv {

/// The gem balance, the coin display's twin for the saved gem amount.
class GemButton final : public BalanceButton<GemButton> {
 public:
  static constexpr std::string_view kTypeName = "GemButton";

  static BalanceSlot& Slot() { return BalanceDisplays::Shared().gems; }
  static Event<>& OnGemUIUpdate() { return RefreshEvent(); }
  static void UpdateGemUI() { OnGemUIUpdate().Raise(); }
  /// Setup that also notes itself in the development log.
  void Setup();
};

}  // namespace gv
