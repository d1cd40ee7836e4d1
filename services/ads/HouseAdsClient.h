#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/random/Random.h"
#include "services/ads/AdsClient.h"

namespace gv {

/// How the house ads behave: how often a load finds an ad, whether the network fails, how long
/// loads and ads take. Set from the front end's options so every ad rule can be tried by hand.
struct HouseAdSettings {
  float fillRate = 1.0f;            ///< share of loads that find an ad, 0 … 1 (clamped)
  bool failLoads = false;           ///< every load answers with a network error; the fill rate is not drawn
  float loadDelay = 0.5f;           ///< seconds from a load request to its answer; 0 answers at once
  float rewardedLength = 5.0f;      ///< seconds a rewarded ad plays before it earns its reward
  float interstitialLength = 3.0f;  ///< seconds an interstitial plays before it can be closed
  uint64_t seed = 1;                ///< the fill draws; apart from the run's and the menus' streams
};

enum class HouseAdKind { Interstitial = 0, Rewarded = 1 };

/// The full-screen ad that is on screen now.
struct HouseAdShow {
  HouseAdKind kind = HouseAdKind::Interstitial;
  float secondsLeft = 0.0f;    ///< until the reward (rewarded) or until it may be closed (interstitial)
  bool rewardGranted = false;  ///< a rewarded ad played long enough
};

/// The game's own ad network: ads for the game's items, shown full screen inside the game by the
/// ad screen. Loads answer after a delay on the game's clock, filled or not as the settings say;
/// the player's consent is the one given on the game's consent screens, and the privacy options
/// take it back (the consent screens are shown again at the next start).
///
/// A rewarded ad earns its reward when its countdown runs out; the player may close it at any time,
/// before that without the reward. An interstitial can be closed once its countdown has run out.
class HouseAdsClient final : public AdsClient {
 public:
  explicit HouseAdsClient(HouseAdSettings settings = {});

  /// Installs the client as the game's ads client and as the house ads the ad screen shows.
  static void Install(HouseAdsClient* client);
  /// The installed house ads, or nullptr when the game runs on another ads client.
  static HouseAdsClient* Installed();

  bool CanRequestAds() const override;
  void GatherConsent(std::function<void(const std::string&)> answer) override;
  bool IsPrivacyOptionsRequired() const override;
  void ShowPrivacyOptionsForm(std::function<void(const std::string&)> answer) override;

  void Initialize(std::function<void(bool)> answer) override;
  void Update(float deltaTime) override;

  // The game shows no banner, so the house ads have none to draw.
  void CreateBanner(BannerSlot, const std::string&) override {}
  void LoadBanner(BannerSlot, const AdRequestExtras&) override {}
  void SetBannerVisible(BannerSlot, bool) override {}
  void DestroyBanner(BannerSlot) override {}

  void LoadInterstitial(const std::string& adUnitId, std::function<void(const AdLoadAnswer&)> answer) override;
  void ShowInterstitial(std::function<void()> closed) override;
  void LoadRewarded(const std::string& adUnitId, std::function<void(const AdLoadAnswer&)> answer) override;
  void ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) override;

  /// Raised when an ad goes on screen, for the ad screen to open.
  Event<> AdShown;
  /// The ad on screen, or nullptr.
  const HouseAdShow* AdOnScreen() const { return onScreen_ ? &*onScreen_ : nullptr; }
  /// Whether the player may close the ad on screen now.
  bool CanClose() const;
  /// The player closes the ad on screen (ignored while it may not be closed yet).
  void CloseAd();

  const HouseAdSettings& Settings() const { return settings_; }

 private:
  struct PendingLoad {
    HouseAdKind kind;
    float secondsLeft;
    std::function<void(const AdLoadAnswer&)> answer;
  };
  void Load(HouseAdKind kind, std::function<void(const AdLoadAnswer&)> answer);
  AdLoadAnswer Answer(HouseAdKind kind);
  bool& Loaded(HouseAdKind kind) { return loaded_[static_cast<size_t>(kind)]; }
  void PutOnScreen(HouseAdKind kind, std::function<void()> rewarded, std::function<void()> closed);

  HouseAdSettings settings_;
  Random fills_;
  std::array<bool, 2> loaded_{};
  std::vector<PendingLoad> pending_;
  std::optional<HouseAdShow> onScreen_;
  std::function<void()> rewarded_;
  std::function<void()> closed_;
};

}  // namespace gv
