#pragma once

#include <string>

#include "core/events/Event.h"

namespace gv {

/// The revive offer's rewarded video: starts the ad through the ads controller, remembers which
/// offer it was for, and hands the reward over on the next frame. With no rewarded ad loaded it
/// shows an interstitial in its place and grants the reward at once.
///
/// Only ads started here are rewarded here: the pre-run offers show their videos through the ads
/// controller directly and match the reward themselves, so their videos never pay a revive.
class RewardAdController {
 public:
  /// Created on first use; subscribes to the ads controller's watched and closed events.
  static RewardAdController& Shared();
  /// The instance when one was made in this game, else nullptr (for unsubscribing at teardown).
  static RewardAdController* Existing();

  RewardAdController();
  ~RewardAdController();
  RewardAdController(const RewardAdController&) = delete;
  RewardAdController& operator=(const RewardAdController&) = delete;

  /// The place the interstitial that stands in for a missing rewarded ad is shown at.
  static constexpr const char* kReplacementPlace = "reward_replacement";

  /// Raised with the offer's identifier on the frame after its ad was watched and closed.
  Event<const std::string&> AwardPrizeForAd;

  bool isAdVisible = false;  ///< a rewarded ad started here is on screen
  std::string currentRewardIdentifier;
  bool adWasWatched = false;  ///< the ad on screen has granted its reward
  bool awardPrize = false;    ///< a reward waits for the next frame

  void StartRewardAd(const std::string& identifier);
  /// A rewarded or an interstitial ad is loaded.
  bool IsAdAvailable() const;
  /// Delivers a waiting reward; called every frame.
  void UpdateFrame();

 private:
  void OnAdWatched();
  void OnAdClosed();

  bool adStartedHere_ = false;  ///< the watched and closed events belong to an ad started here
  EventToken watchedToken_ = 0;
  EventToken closedToken_ = 0;
};

}  // namespace gv
