#pragma once

#include "core/log/DevLog.h"
#include "services/ads/AdsClient.h"

namespace gv {

/// The client of a build without an ad network: consent is never in the way and the service
/// starts, but no ad ever loads, so nothing can be shown and every offer that needs an ad stays
/// unavailable.
class NoAdNetworkClient final : public AdsClient {
 public:
  bool CanRequestAds() const override { return true; }
  void GatherConsent(std::function<void(const std::string&)> answer) override { answer(""); }
  bool IsPrivacyOptionsRequired() const override { return false; }
  void ShowPrivacyOptionsForm(std::function<void(const std::string&)> answer) override { answer("no ad network"); }

  void Initialize(std::function<void(bool)> answer) override { answer(true); }

  void CreateBanner(BannerSlot, const std::string&) override {}
  void LoadBanner(BannerSlot, const AdRequestExtras&) override {}
  void SetBannerVisible(BannerSlot, bool) override {}
  void DestroyBanner(BannerSlot) override {}

  void LoadInterstitial(const std::string&, std::function<void(const AdLoadAnswer&)> answer) override {
    answer({false, "no ad network"});
  }
  void ShowInterstitial(std::function<void()>) override { DevLog::Trace("ads: no ad network, nothing to show"); }
  void LoadRewarded(const std::string&, std::function<void(const AdLoadAnswer&)> answer) override {
    answer({false, "no ad network"});
  }
  void ShowRewarded(std::function<void()>, std::function<void()>) override {
    DevLog::Trace("ads: no ad network, nothing to show");
  }
};

}  // namespace gv
