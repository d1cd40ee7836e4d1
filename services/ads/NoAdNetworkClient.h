#pragma once

#include "core/log/DevLog.h"
#include "services/ads/AdsClient.h"

namespace gv {

/// The client of a build without an ad network: the service starts, but no ad ever loads, so
/// nothing can be shown and every offer that needs an ad stays unavailable.
class NoAdNetworkClient final : public AdsClient {
 public:
  void Initialize(std::function<void(bool)> answer) override { answer(true); }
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
