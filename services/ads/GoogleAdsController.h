#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "services/ads/AdsClient.h"

namespace gv {

/// Keeps one interstitial and one rewarded ad loaded on the ads client and shows them: rewarded
/// videos for the run offers, interstitials between runs. A rewarded ad is loaded again after
/// every show, and a failed rewarded load is retried a limited number of times per launch.
///
/// Consent gathering, the spacing of interstitials and the banners stand in front of and beside
/// these loads; until they are built the service is initialised at once and no banner exists.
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

  Event<> AdWasWatched;  ///< a rewarded ad granted its reward
  Event<> AdWasClosed;   ///< a rewarded ad closed, with or without its reward
  /// The offer whose rewarded video was asked for last.
  std::string AdRewardIdentifier;

  /// Starts the ads service once; when it is ready, loads an interstitial and a rewarded ad.
  void Initialize();
  /// Runs the timed reloads; called every frame with the frame time.
  void Update(float deltaTime);

  /// Shows the rewarded ad for the offer rewardName: true when one was loaded.
  bool ShowVideoAd(const std::string& rewardName);
  bool IsVideoAdLoaded() const { return hasRewardedAd; }
  /// Shows the loaded interstitial; shownAt names the place that asked (for the reports).
  void ShowInterstitial(const std::string& shownAt);
  bool IsInterstitialLoaded() const { return hasInterstitial; }

  std::optional<bool> isInitialized;  ///< true once the ads service is ready
  bool IsInterstitialShowing = false;
  int rewardAdLoadTriesLeft = kRewardAdLoadTries;

 private:
  void RequestInterstitial();
  void OnInterstitialClosed();
  void LoadRewardedAd();
  void OnRewardedLoaded(const AdLoadAnswer& answer);
  void OnRewardedClosed();

  bool hasInterstitial = false;
  bool hasRewardedAd = false;
  /// Seconds until each timed rewarded load that waits: a reload after a close and a retry after
  /// a failure may wait at the same time.
  std::vector<float> rewardedLoadsIn_;
};

}  // namespace gv
