#include "ui/framework/widgets/BalanceDisplays.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"

namespace gv {

BalanceDisplays& BalanceDisplays::Shared() { return *LazyShared<BalanceDisplays>::Get(); }

Event<>& CoinButton::OnCoinUIUpdate() { return BalanceDisplays::Shared().OnCoinUIUpdate; }

void CoinButton::UpdateCoinUI() {
  OnCoinUIUpdate().Raise();
  GemButton::UpdateGemUI();
}

void CoinButton::Initialize(const Scene& scene) {
  for (CoinButton* display : scene.FindAll<CoinButton>(true)) display->Setup();
}

void CoinButton::SetAmountSource(std::function<long long()> source) {
  BalanceDisplays::Shared().coinAmount = std::move(source);
}

long long CoinButton::Amount() {
  const auto& source = BalanceDisplays::Shared().coinAmount;
  return source ? source() : 0;
}

Event<>& GemButton::OnGemUIUpdate() { return BalanceDisplays::Shared().OnGemUIUpdate; }

void GemButton::UpdateGemUI() { OnGemUIUpdate().Raise(); }

void GemButton::Initialize(const Scene& scene) {
  for (GemButton* display : scene.FindAll<GemButton>(true)) display->Setup();
}

void GemButton::SetAmountSource(std::function<long long()> source) {
  BalanceDisplays::Shared().gemAmount = std::move(source);
}

long long GemButton::Amount() {
  const auto& source = BalanceDisplays::Shared().gemAmount;
  return source ? source() : 0;
}

void GemButton::Setup() {
  BalanceButton<GemButton>::Setup();
  DevLog::Trace("setup");
}

}  // namespace gv
