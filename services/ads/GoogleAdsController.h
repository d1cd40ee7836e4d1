#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "services/ads/AdsClient.h"

namespace gv {

/// Decides when ads are loaded and shown on the ads client: rewarded videos for the run offers,
/// interstitials between runs with a minimum spacing, and two banners that are loaded and kept
/// hidden. Nothing is loaded before the player's consent allows it and the service is ready;
/// then one interstitial and one rewarded ad are kept loaded, each replaced after it is shown, and
/// a failed rewarded load is retried a limited number of times per launch.
class GoogleAdsController {
 public:
  /// Created on first use; a fresh one with every engine.
  static GoogleAdsController& Shared();
  /// The instance when one was made in this game, else nullptr (for unsubscribing at teardown).
  static GoogleAdsController* Existing();

  /// Failed rewarded loads still to be retried over the whole launch.
  static constexpr int kRewardAdLoadTries = 3;
  /// A closed rewarded ad is replaced again after this long, seconds.
  static constexpr float kReloadAfterCloseDelay = 1.0f;
  /// A failed rewarded load is retried after this long, seconds.
  static constexpr float kRetryLoadDelay = 5.0f;
  /// Seconds that must have passed since the last interstitial show attempt for the next.
  static constexpr float minShowDelay = 10.0f;
  /// The collapsible banner has no ad unit of its own.
  static constexpr const char* googleAdBannerCollapsible = "";

  Event<> AdWasWatched;  ///< a rewarded ad granted its reward
  Event<> AdWasClosed;   ///< a rewarded ad closed, with or without its reward
  /// An analytics event of the ads (name and arguments), for whoever sends the game's analytics.
  Event<const std::string&, const std::vector<std::string>&> AnalyticsEventReported;
  /// The offer whose rewarded video was asked for last.
  std::string AdRewardIdentifier;

  /// Starts the service once the player's consent allows ad requests (asking for it where it
  /// is still to be given); when it is ready, requests the banners and the two full-screen ads.
  void Initialize();
  /// Time since the last interstitial, and the timed rewarded loads; called every frame.
  void Update(float deltaTime);

  /// Shows the rewarded ad for the offer rewardName: true when one was loaded.
  bool ShowVideoAd(const std::string& rewardName);
  bool IsVideoAdLoaded() const { return hasRewardedAd; }
  /// Shows the loaded interstitial unless the last attempt is too recent; shownAt names the
  /// place that asked (for the reports).
  void ShowInterstitial(const std::string& shownAt);
  bool IsInterstitialLoaded() const { return hasInterstitial; }
  /// Offers the player the consent choices again, where the consent state asks for that.
  void OpenPrivacyOptions();

  std::optional<bool> isInitialized;  ///< true once the ads service is ready
  float showDelay = 0.0f;             ///< seconds since the last interstitial attempt that passed the spacing
  bool IsInterstitialShowing = false;
  bool isBannerShowing = false;              ///< a banner is meant to be on screen (none ever is)
  bool isBannerAdShowingCollapsible = false;  ///< which of the two it would be
  int rewardAdLoadTriesLeft = kRewardAdLoadTries;

 private:
  void StartServiceIfAllowed();
  void RequestBanners();
  void HideBanners();
  void RequestInterstitial();
  void OnInterstitialClosed();
  void LoadRewardedAd();
  void OnRewardedLoaded(const AdLoadAnswer& answer);
  void OnRewardedClosed();
  void Report(const std::string& name, std::vector<std::string> args = {});

  bool hasInterstitial = false;
  bool hasRewardedAd = false;
  /// Seconds until each timed rewarded load that waits: a reload after a close and a retry after
  /// a failure may wait at the same time.
  std::vector<float> rewardedLoadsIn_;
};

}  // namespace gv
