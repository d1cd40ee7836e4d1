/*
 * Drives the ads client and tracks in flags which full-screen ads are loaded. Initialize goes
 * through consent to the service start, whose ready answer requests the banners and both
 * full-screen ads. Later loads come from closed ads and from the waits that Update counts down, so
 * without regular Update calls the interstitial spacing and the timed loads stand still. The
 * client callbacks capture `this`, so the controller must still exist when they run.
 */
#include "services/ads/GoogleAdsController.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

GoogleAdsController& GoogleAdsController::Shared() { return *LazyShared<GoogleAdsController>::Get(); }
GoogleAdsController* GoogleAdsController::Existing() { return LazyShared<GoogleAdsController>::Existing(); }

// ---- consent and start ----

void GoogleAdsController::Initialize() {
  AdsClient& client = AdsClient::Shared();
  // When consent already allows requests, the start does not wait for the answer below. If the
  // service is ready by then, the second start attempt returns early.
  if (client.CanRequestAds()) StartServiceIfAllowed();
  client.GatherConsent([this](const std::string& error) {
    if (!error.empty()) DevLog::Warning("ads", "Failed to gather consent: " + error);
    // Runs after an error too, because CanRequestAds decides and not the outcome of the form.
    StartServiceIfAllowed();
  });
}

void GoogleAdsController::StartServiceIfAllowed() {
  // The value is set just on success, so a failed start leaves the way open for a later attempt.
  if (!AdsClient::Shared().CanRequestAds() || isInitialized.has_value()) return;
  // Every start that answers before the first one does requests the ads again.
  AdsClient::Shared().Initialize([this](bool ready) {
    if (!ready) {
      DevLog::Warning("ads", "the ads service did not initialise; no ad is loaded");
      return;
    }
    isInitialized = true;
    RequestBanners();
    RequestInterstitial();
    LoadRewardedAd();
  });
}

void GoogleAdsController::OpenPrivacyOptions() {
  AdsClient& client = AdsClient::Shared();
  if (!client.IsPrivacyOptionsRequired()) return;
  client.ShowPrivacyOptionsForm([](const std::string& error) {
    if (!error.empty()) DevLog::Warning("ads", "Failed to show privacy options form: " + error);
  });
}

void GoogleAdsController::Update(float deltaTime) {
  showDelay += deltaTime;
  AdsClient::Shared().Update(deltaTime);
  int due = 0;
  // Due loads are counted and removed before one is started, because a client may answer within
  // the call and add a new wait to this list. With waits of 0.01 and 4.0 and a frame of 0.02, one
  // load starts and 3.98 remains.
  for (float& wait : rewardedLoadsIn_) {
    wait -= deltaTime;
    due += wait <= 0.0f ? 1 : 0;
  }
  std::erase_if(rewardedLoadsIn_, [](float wait) { return wait <= 0.0f; });
  // A load that fails schedules its retry here, after the list was cleared of the due ones.
  for (int i = 0; i < due; ++i) LoadRewardedAd();
}

// ---- banners: loaded, never shown ----

void GoogleAdsController::RequestBanners() {
  AdsClient& client = AdsClient::Shared();
  // A repeated start replaces the banners of the one before. On the first start the slots are
  // still empty, so a client must accept DestroyBanner for them.
  for (BannerSlot slot : {BannerSlot::Regular, BannerSlot::Collapsible}) client.DestroyBanner(slot);
  client.CreateBanner(BannerSlot::Regular, ConstantsController::Shared().app.googleAdBanner);
  client.LoadBanner(BannerSlot::Regular, {});
  client.SetBannerVisible(BannerSlot::Regular, false);
  client.CreateBanner(BannerSlot::Collapsible, googleAdBannerCollapsible);
  client.LoadBanner(BannerSlot::Collapsible, {{"collapsible", "bottom"}});
  client.SetBannerVisible(BannerSlot::Collapsible, false);
}

void GoogleAdsController::HideBanners() {
  for (BannerSlot slot : {BannerSlot::Regular, BannerSlot::Collapsible}) {
    AdsClient::Shared().SetBannerVisible(slot, false);
  }
  DevLog::Trace("Rehide banner ads");
}

// ---- interstitials ----

void GoogleAdsController::RequestInterstitial() {
  // Cleared before the load is requested, so that an answer given within the call can set it to
  // true and is not overwritten.
  hasInterstitial = false;
  AdsClient::Shared().LoadInterstitial(ConstantsController::Shared().app.googleAdInterstitial,
                                       [this](const AdLoadAnswer& answer) {
                                         if (!answer.loaded) {
                                           // No retry: the next show or request loads again.
                                           DevLog::Trace("interstitial ad failed to load an ad with error : " + answer.detail);
                                           return;
                                         }
                                         hasInterstitial = true;
                                         DevLog::Trace("Interstitial ad loaded with response : " + answer.detail);
                                       });
  Report("ad_int_req");
}

void GoogleAdsController::ShowInterstitial(const std::string& shownAt) {
  // Exactly 10 seconds is still too soon. The delay starts at 0, so the first seconds after the
  // controller is made show no interstitial either.
  if (showDelay <= minShowDelay) {
    DevLog::Trace("-- Too soon to show ad");
    return;
  }
  // The spacing counts from every attempt that passed it, shown or not.
  showDelay = 0.0f;
  DevLog::Trace("-- Try Show Interstitial ad");
  if (!hasInterstitial) {
    Report("ad_int_no_show");
    Report("ad_int_no_show_at", {shownAt});
    return;
  }
  DevLog::Trace("Show Interstitial");
  Report("ad_int_show");
  Report("ad_int_show_at", {shownAt});
  // Both flags change before the client is called. If it closed the ad within the call, setting
  // them afterwards would mark a finished ad as showing and discard a newly loaded one.
  IsInterstitialShowing = true;
  hasInterstitial = false;
  AdsClient::Shared().ShowInterstitial([this] { OnInterstitialClosed(); });
}

void GoogleAdsController::OnInterstitialClosed() {
  RequestInterstitial();
  IsInterstitialShowing = false;
  if (!isBannerShowing) HideBanners();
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
  // Starting from 3, the first failure leaves 2 and the second leaves 1, each with a retry 5
  // seconds later; the third leaves 0 and schedules none. Loads after a closed ad still run, but
  // their failures are no longer retried.
  if (rewardAdLoadTriesLeft > 0) {
    DevLog::Trace("Reward Ad Load Tries: " + std::to_string(rewardAdLoadTriesLeft));
    hasRewardedAd = false;
    rewardedLoadsIn_.push_back(kRetryLoadDelay);
  }
}

bool GoogleAdsController::ShowVideoAd(const std::string& rewardName) {
  // Stored before the check, so the name changes even when no ad is loaded and the call returns
  // false.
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
  // True means that the ad was handed to the client, not that a reward was earned; AdWasWatched
  // tells that.
  return true;
}

void GoogleAdsController::OnRewardedClosed() {
  // The shown ad is used up. Listeners hear of the close first; then a new ad is loaded at once
  // and once more a second later, and the later answer is the ad kept.
  hasRewardedAd = false;
  rewardedLoadsIn_.push_back(kReloadAfterCloseDelay);
  // The loaded flag is already false here, so a listener that calls ShowVideoAd at once gets
  // false.
  AdWasClosed.Raise();
  LoadRewardedAd();
}

void GoogleAdsController::Report(const std::string& name, std::vector<std::string> args) {
  AnalyticsEventReported.Raise(name, args);
}

}  // namespace gv
