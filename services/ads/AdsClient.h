#pragma once

#include <functional>
#include <string>

namespace gv {

/// How an ad load ended: loaded, with the network's response, or not, with its error.
struct AdLoadAnswer {
  bool loaded = false;
  std::string detail;  ///< the response when loaded, the error otherwise
};

/// What the platform's ads service gives the game: initialisation, and interstitial and rewarded
/// ads that are loaded, then shown once. Answers come through the callbacks, on the main thread or
/// later; a client keeps at most one loaded ad of each kind, and showing an ad uses it up.
class AdsClient {
 public:
  virtual ~AdsClient() = default;

  /// Starts the service; answers true once it is ready, false when it failed.
  virtual void Initialize(std::function<void(bool ready)> answer) = 0;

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
