#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/ads/AdsClient.h"

namespace gv::testing {

/// An ads client under the test's control: loads answer at once, filled or not as the test says,
/// and a shown ad stays on screen until the test grants its reward or closes it.
class ScriptedAdsClient final : public AdsClient {
 public:
  bool fillInterstitials = true;
  bool fillRewarded = true;

  void Initialize(std::function<void(bool)> answer) override { answer(true); }
  void LoadInterstitial(const std::string&, std::function<void(const AdLoadAnswer&)> answer) override {
    answer(Answer(fillInterstitials));
  }
  void ShowInterstitial(std::function<void()> closed) override {
    ++interstitialsShown;
    closeShown_ = std::move(closed);
  }
  void LoadRewarded(const std::string&, std::function<void(const AdLoadAnswer&)> answer) override {
    ++rewardedLoads;
    answer(Answer(fillRewarded));
  }
  void ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) override {
    ++rewardedShown;
    reward_ = std::move(rewarded);
    closeShown_ = std::move(closed);
  }

  /// The rewarded ad on screen was watched far enough to earn its reward.
  void GrantReward() {
    if (reward_) reward_();
  }
  /// The player leaves the ad on screen.
  void CloseShownAd() {
    reward_ = nullptr;
    std::function<void()> closed = std::exchange(closeShown_, nullptr);
    if (closed) closed();
  }

  int interstitialsShown = 0;
  int rewardedShown = 0;
  int rewardedLoads = 0;  ///< rewarded loads asked for, answered or not

 private:
  static AdLoadAnswer Answer(bool filled) { return filled ? AdLoadAnswer{true, "filled"} : AdLoadAnswer{false, "no fill"}; }

  std::function<void()> reward_;
  std::function<void()> closeShown_;
};

}  // namespace gv::testing
