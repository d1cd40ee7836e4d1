#pragma once

#include <functional>
#include <map>
#include <string>

namespace gv {

/// How an ad load ended: loaded, with the network's response, or not, with its error.
struct AdLoadAnswer {
  bool loaded = false;
  std::string detail;  ///< the response when loaded, the error otherwise
};

/// The two banner slots: a plain adaptive banner and one that collapses towards the bottom edge.
enum class BannerSlot { Regular = 0, Collapsible = 1 };

/// Extra key-value pairs carried by an ad request ("collapsible" = "bottom").
using AdRequestExtras = std::map<std::string, std::string>;

/// What the platform's ads service gives the game: the player's consent, initialisation, banners,
/// and interstitial and rewarded ads that are loaded, then shown once. Answers come through the
/// callbacks, on the main thread or later; a client keeps at most one loaded ad of each kind, and
/// showing an ad uses it up. An empty error text means the call went through.
class AdsClient {
 public:
  virtual ~AdsClient() = default;

  // ---- consent ----
  /// Whether the player's consent state lets the game request ads.
  virtual bool CanRequestAds() const = 0;
  /// Asks for consent where the player still has to give it; answers with an error or "".
  virtual void GatherConsent(std::function<void(const std::string& error)> answer) = 0;
  /// Whether the player must be offered a way to change the consent given.
  virtual bool IsPrivacyOptionsRequired() const = 0;
  virtual void ShowPrivacyOptionsForm(std::function<void(const std::string& error)> answer) = 0;

  /// Starts the service; answers true once it is ready, false when it failed.
  virtual void Initialize(std::function<void(bool ready)> answer) = 0;
  /// Time passes for a client that answers on the game's clock; called every frame.
  virtual void Update(float /*deltaTime*/) {}

  // ---- banners: an adaptive full-width banner at the bottom edge per slot ----
  virtual void CreateBanner(BannerSlot slot, const std::string& adUnitId) = 0;
  virtual void LoadBanner(BannerSlot slot, const AdRequestExtras& extras) = 0;
  virtual void SetBannerVisible(BannerSlot slot, bool visible) = 0;
  virtual void DestroyBanner(BannerSlot slot) = 0;

  // ---- full-screen ads ----
  virtual void LoadInterstitial(const std::string& adUnitId, std::function<void(const AdLoadAnswer&)> answer) = 0;
  /// Shows the loaded interstitial; closed runs when the player leaves it.
  virtual void ShowInterstitial(std::function<void()> closed) = 0;

  virtual void LoadRewarded(const std::string& adUnitId, std::function<void(const AdLoadAnswer&)> answer) = 0;
  /// Shows the loaded rewarded ad: rewarded runs when it has been watched far enough to earn its
  /// reward, closed when the player leaves it (after rewarded, or without it when left early).
  virtual void ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) = 0;

  /// The installed client, or one with no ad network (a fresh one with every engine).
  static AdsClient& Shared();
  static void Install(AdsClient* client);
};

}  // namespace gv
