#pragma once

#include <functional>

#include "ui/framework/widgets/BalanceButton.h"

namespace gv {

/// The gem balance, the coin display's twin for the saved gem amount.
class GemButton final : public BalanceButton<GemButton> {
 public:
  static constexpr std::string_view kTypeName = "GemButton";

  static Event<>& OnGemUIUpdate();
  static void UpdateGemUI();
  static void Initialize(const Scene& scene);
  static void SetAmountSource(std::function<long long()> source);

  static Event<>& RefreshEvent() { return OnGemUIUpdate(); }
  static long long Amount();
  /// Setup that also notes itself in the development log.
  void Setup();
};

}  // namespace gv
