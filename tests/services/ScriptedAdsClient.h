#pragma once

#include <array>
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

  bool consentGiven = true;     ///< the consent state lets the game request ads
  bool consentAfterAsking = true;  ///< what the consent state is once the player was asked

  bool CanRequestAds() const override { return consentGiven; }
  void GatherConsent(std::function<void(const std::string&)> answer) override {
    ++consentRequests;
    consentGiven = consentAfterAsking;
    answer(consentGiven ? "" : "the player declined");
  }
  bool IsPrivacyOptionsRequired() const override { return true; }
  void ShowPrivacyOptionsForm(std::function<void(const std::string&)> answer) override { answer(""); }

  void Initialize(std::function<void(bool)> answer) override {
    ++initializations;
    answer(true);
  }

  void CreateBanner(BannerSlot slot, const std::string&) override { bannerVisible[Slot(slot)] = true; }
  void LoadBanner(BannerSlot slot, const AdRequestExtras& extras) override { bannerExtras[Slot(slot)] = extras; }
  void SetBannerVisible(BannerSlot slot, bool visible) override { bannerVisible[Slot(slot)] = visible; }
  void DestroyBanner(BannerSlot slot) override { bannerVisible[Slot(slot)] = false; }
  void LoadInterstitial(const std::string&, std::function<void(const AdLoadAnswer&)> answer) override {
    ++interstitialLoads;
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
  /// The ad on screen ends as a platform may report it: the reward before or after the close,
  /// and the close as often as given.
  void EndShownAd(bool rewardFirst, int closes) {
    std::function<void()> reward = std::exchange(reward_, nullptr);
    std::function<void()> closed = std::exchange(closeShown_, nullptr);
    if (rewardFirst && reward) reward();
    for (int i = 0; i < closes && closed; ++i) closed();
    if (!rewardFirst && reward) reward();
  }
  /// The player leaves the ad on screen.
  void CloseShownAd() {
    reward_ = nullptr;
    std::function<void()> closed = std::exchange(closeShown_, nullptr);
    if (closed) closed();
  }

  int consentRequests = 0;
  int initializations = 0;
  int interstitialLoads = 0;
  std::array<bool, 2> bannerVisible{};
  std::array<AdRequestExtras, 2> bannerExtras{};
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int rewardedLoads = 0;  ///< rewarded loads asked for, answered or not

 private:
  static size_t Slot(BannerSlot slot) { return static_cast<size_t>(slot); }
  static AdLoadAnswer Answer(bool filled) { return filled ? AdLoadAnswer{true, "filled"} : AdLoadAnswer{false, "no fill"}; }

  std::function<void()> reward_;
  std::function<void()> closeShown_;
};

}  // namespace gv::testing
