#include "services/ads/HouseAdsClient.h"

#include <algorithm>
#include <utility>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"

namespace gv {

HouseAdsClient::HouseAdsClient(HouseAdSettings settings) : settings_(settings), fills_(settings.seed) {}

void HouseAdsClient::Install(HouseAdsClient* client) {
  SharedSlot<HouseAdsClient>::Install(client);
  AdsClient::Install(client);
}

HouseAdsClient* HouseAdsClient::Installed() { return SharedSlot<HouseAdsClient>::Get(); }

// ---- consent: the answer given on the game's own consent screens ----

bool HouseAdsClient::CanRequestAds() const { return !SettingsData::Shared()->ShouldVerifyAnalyticsForNewUser.Value(); }

void HouseAdsClient::GatherConsent(std::function<void(const std::string&)> answer) {
  // Nothing to ask here: the consent screens ask before the first run.
  answer("");
}

bool HouseAdsClient::IsPrivacyOptionsRequired() const { return CanRequestAds(); }

void HouseAdsClient::ShowPrivacyOptionsForm(std::function<void(const std::string&)> answer) {
  // Taking the consent back: no further ad is loaded, and the consent screens ask again at the
  // next start. Ads already loaded stay loaded, as a network's would.
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&settings] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(true); });
  DevLog::Trace("house ads: consent withdrawn");
  answer("");
}

void HouseAdsClient::Initialize(std::function<void(bool)> answer) { answer(true); }

void HouseAdsClient::Update(float deltaTime) {
  if (onScreen_) {
    onScreen_->secondsLeft = std::max(0.0f, onScreen_->secondsLeft - deltaTime);
    if (onScreen_->kind == HouseAdKind::Rewarded && !onScreen_->rewardGranted && onScreen_->secondsLeft <= 0.0f) {
      onScreen_->rewardGranted = true;
      if (std::function<void()> rewarded = std::exchange(rewarded_, nullptr)) rewarded();
    }
  }
  for (PendingLoad& load : pending_) load.secondsLeft -= deltaTime;
  // Answers may ask for new loads: take the due ones out first, then answer them in request order.
  std::vector<PendingLoad> due;
  std::erase_if(pending_, [&due](PendingLoad& load) {
    if (load.secondsLeft > 0.0f) return false;
    due.push_back(std::move(load));
    return true;
  });
  for (PendingLoad& load : due) load.answer(Answer(load.kind));
}

// ---- loads ----

void HouseAdsClient::LoadInterstitial(const std::string&, std::function<void(const AdLoadAnswer&)> answer) {
  Load(HouseAdKind::Interstitial, std::move(answer));
}

void HouseAdsClient::LoadRewarded(const std::string&, std::function<void(const AdLoadAnswer&)> answer) {
  Load(HouseAdKind::Rewarded, std::move(answer));
}

void HouseAdsClient::Load(HouseAdKind kind, std::function<void(const AdLoadAnswer&)> answer) {
  // A new load replaces the ad of its kind, as a network's new request does.
  Loaded(kind) = false;
  if (settings_.loadDelay <= 0.0f) {
    answer(Answer(kind));
    return;
  }
  pending_.push_back({kind, settings_.loadDelay, std::move(answer)});
}

AdLoadAnswer HouseAdsClient::Answer(HouseAdKind kind) {
  if (!CanRequestAds()) return {false, "no consent to request ads"};
  if (settings_.failLoads) return {false, "network error"};
  if (fills_.Value01() >= Clamp01(settings_.fillRate)) return {false, "no fill"};
  Loaded(kind) = true;
  return {true, kind == HouseAdKind::Rewarded ? "house rewarded ad" : "house interstitial ad"};
}

// ---- on screen ----

void HouseAdsClient::ShowInterstitial(std::function<void()> closed) {
  PutOnScreen(HouseAdKind::Interstitial, nullptr, std::move(closed));
}

void HouseAdsClient::ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) {
  PutOnScreen(HouseAdKind::Rewarded, std::move(rewarded), std::move(closed));
}

void HouseAdsClient::PutOnScreen(HouseAdKind kind, std::function<void()> rewarded, std::function<void()> closed) {
  if (onScreen_ || !Loaded(kind)) {
    // Nothing to show: the ad closes at once, without a reward.
    DevLog::Trace("house ads: no ad to show");
    if (closed) closed();
    return;
  }
  Loaded(kind) = false;
  const float length = kind == HouseAdKind::Rewarded ? settings_.rewardedLength : settings_.interstitialLength;
  onScreen_ = HouseAdShow{kind, length, false};
  rewarded_ = std::move(rewarded);
  closed_ = std::move(closed);
  AdShown.Raise();
}

bool HouseAdsClient::CanClose() const {
  return onScreen_ && (onScreen_->kind == HouseAdKind::Rewarded || onScreen_->secondsLeft <= 0.0f);
}

void HouseAdsClient::CloseAd() {
  if (!CanClose()) return;
  onScreen_.reset();
  rewarded_ = nullptr;
  if (std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
}

}  // namespace gv
