#include "services/ads/GoogleAdsController.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

GoogleAdsController& GoogleAdsController::Shared() { return *LazyShared<GoogleAdsController>::Get(); }
GoogleAdsController* GoogleAdsController::Existing() { return LazyShared<GoogleAdsController>::Existing(); }

void GoogleAdsController::Initialize() {
  if (isInitialized.has_value()) return;
  AdsClient::Shared().Initialize([this](bool ready) {
    if (!ready) {
      DevLog::Warning("ads", "the ads service did not initialise; no ad is loaded");
      return;
    }
    isInitialized = true;
    RequestInterstitial();
    LoadRewardedAd();
  });
}

void GoogleAdsController::Update(float deltaTime) {
  int due = 0;
  for (float& wait : rewardedLoadsIn_) {
    wait -= deltaTime;
    due += wait <= 0.0f ? 1 : 0;
  }
  std::erase_if(rewardedLoadsIn_, [](float wait) { return wait <= 0.0f; });
  // A load that fails schedules its retry here, after the list was cleared of the due ones.
  for (int i = 0; i < due; ++i) LoadRewardedAd();
}

// ---- interstitials ----

void GoogleAdsController::RequestInterstitial() {
  hasInterstitial = false;
  AdsClient::Shared().LoadInterstitial(ConstantsController::Shared().app.googleAdInterstitial,
                                       [this](const AdLoadAnswer& answer) {
                                         if (!answer.loaded) {
                                           DevLog::Trace("interstitial ad failed to load an ad with error : " + answer.detail);
                                           return;
                                         }
                                         hasInterstitial = true;
                                         DevLog::Trace("Interstitial ad loaded with response : " + answer.detail);
                                       });
}

void GoogleAdsController::ShowInterstitial(const std::string& shownAt) {
  DevLog::Trace("-- Try Show Interstitial ad");
  if (!hasInterstitial) {
    DevLog::Trace("ads: no interstitial loaded to show at " + shownAt);
    return;
  }
  DevLog::Trace("Show Interstitial");
  IsInterstitialShowing = true;
  AdsClient::Shared().ShowInterstitial([this] { OnInterstitialClosed(); });
}

void GoogleAdsController::OnInterstitialClosed() {
  IsInterstitialShowing = false;
  RequestInterstitial();
}

// ---- rewarded ads ----

void GoogleAdsController::LoadRewardedAd() {
  hasRewardedAd = false;
  AdsClient::Shared().LoadRewarded(ConstantsController::Shared().rewardAds.defaultRewardedAdID,
                                   [this](const AdLoadAnswer& answer) { OnRewardedLoaded(answer); });
}

void GoogleAdsController::OnRewardedLoaded(const AdLoadAnswer& answer) {
  if (answer.loaded) {
    hasRewardedAd = true;
    DevLog::Trace("Rewarded ad loaded with response : " + answer.detail);
    return;
  }
  DevLog::Trace("Rewarded ad failed to load an ad with error : " + answer.detail);
  // The count is never restored, so a launch retries at most kRewardAdLoadTries - 1 failures.
  --rewardAdLoadTriesLeft;
  if (rewardAdLoadTriesLeft > 0) {
    DevLog::Trace("Reward Ad Load Tries: " + std::to_string(rewardAdLoadTriesLeft));
    rewardedLoadsIn_.push_back(kRetryLoadDelay);
  }
}

bool GoogleAdsController::ShowVideoAd(const std::string& rewardName) {
  AdRewardIdentifier = rewardName;
  if (!hasRewardedAd) {
    DevLog::Trace("Ad not loaded yet.");
    return false;
  }
  AdsClient::Shared().ShowRewarded(
      [this] {
        DevLog::Trace("Ad Rewarded!");
        AdWasWatched.Raise();
      },
      [this] { OnRewardedClosed(); });
  return true;
}

void GoogleAdsController::OnRewardedClosed() {
  // The shown ad is used up. Listeners hear of the close first; then a new ad is loaded at once
  // and once more a second later, and the later answer is the ad kept.
  hasRewardedAd = false;
  rewardedLoadsIn_.push_back(kReloadAfterCloseDelay);
  AdWasClosed.Raise();
  LoadRewardedAd();
}

}  // namespace gv
