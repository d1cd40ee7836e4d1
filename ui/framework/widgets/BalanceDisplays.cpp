/*
 * Keeps the coin and gem slots in one shared object; a coin refresh goes on to raise the gem
 * refresh, but not the reverse.
 */
#include "ui/framework/widgets/BalanceDisplays.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/GemButton.h"

namespace gv {

BalanceDisplays& BalanceDisplays::Shared() { return *LazyShared<BalanceDisplays>::Get(); }

void CoinButton::UpdateCoinUI() {
  OnCoinUIUpdate().Raise();
  GemButton::UpdateGemUI();
}

void GemButton::Setup() {
  BalanceButton<GemButton>::Setup();
  DevLog::Trace("setup");
}

}  // namespace gv
