/*
 * Turns the ads controller's watched and closed events into one reward. StartRewardAd sets
 * adStartedHere_, OnAdWatched notes the grant, OnAdClosed turns it into awardPrize, and
 * UpdateFrame pays it out. The events carry no word of who started the ad, so both handlers rely
 * on that flag to ignore other ads.
 */
#include "progression/RewardAdController.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "progression/AnalyticsReporter.h"
#include "services/ads/GoogleAdsController.h"

namespace gv {

RewardAdController& RewardAdController::Shared() { return *LazyShared<RewardAdController>::Get(); }
RewardAdController* RewardAdController::Existing() { return LazyShared<RewardAdController>::Existing(); }

RewardAdController::RewardAdController() {
  GoogleAdsController& ads = GoogleAdsController::Shared();
  watchedToken_ = ads.AdWasWatched.Subscribe([this] { OnAdWatched(); });
  closedToken_ = ads.AdWasClosed.Subscribe([this] { OnAdClosed(); });
}

RewardAdController::~RewardAdController() {
  // The ads controller may have been torn down first; it is not made anew for this.
  if (GoogleAdsController* ads = GoogleAdsController::Existing()) {
    ads->AdWasWatched.Unsubscribe(watchedToken_);
    ads->AdWasClosed.Unsubscribe(closedToken_);
  }
}

void RewardAdController::StartRewardAd(const std::string& identifier) {
  currentRewardIdentifier = identifier;
  adWasWatched = false;
  GoogleAdsController& ads = GoogleAdsController::Shared();
  if (ads.IsVideoAdLoaded()) {
    isAdVisible = true;
    // Set before the ad is shown, so that an event raised inside ShowVideoAd would already count.
    adStartedHere_ = true;
    ads.ShowVideoAd(identifier);
  } else if (ads.IsInterstitialLoaded()) {
    // The reward does not wait for the interstitial: it may be refused, left early or watched.
    ads.ShowInterstitial(kReplacementPlace);
    // Without this flag both handlers return at once. OnAdClosed clears it again, so later events
    // from the interstitial change nothing.
    adStartedHere_ = true;
    OnAdWatched();
    OnAdClosed();
  }
}

bool RewardAdController::IsAdAvailable() const {
  const GoogleAdsController& ads = GoogleAdsController::Shared();
  return ads.IsVideoAdLoaded() || ads.IsInterstitialLoaded();
}

void RewardAdController::OnAdWatched() {
  if (!adStartedHere_) return;
  DevLog::Trace("RewardAdController: Ad watched");
  adWasWatched = true;
}

void RewardAdController::OnAdClosed() {
  if (!adStartedHere_) return;
  adStartedHere_ = false;
  isAdVisible = false;
  // An ad closed before its reward was granted pays nothing.
  if (!adWasWatched) return;
  DevLog::Trace("RewardAdController: Ad closed");
  adWasWatched = false;
  awardPrize = true;
}

void RewardAdController::UpdateFrame() {
  if (!awardPrize) return;
  // Cleared before the event is raised: a handler that starts a replacement ad sets it again, and
  // clearing it afterwards would lose that reward.
  awardPrize = false;
  DevLog::Trace("RewardAdController: Ad Awarded");
  AnalyticsReporter::Shared().ReportEvent("reward_ad", {currentRewardIdentifier});
  AwardPrizeForAd.Raise(currentRewardIdentifier);
}

}  // namespace gv
