#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

class AnalyticsService;

/// Prepares the analytics service and sends the game's events to it. Every event is flattened
/// into one name that carries its arguments and is sent with the one parameter "data" = "none".
/// Events are dropped, without retry, until the service is ready and while the player has not
/// given consent (the first-start consent is still to be confirmed, or was withdrawn in the
/// settings).
class AnalyticsController {
 public:
  /// Created on first use; a fresh one with every engine.
  static AnalyticsController& Shared();

  /// Names of 40 characters or more are cut to this many.
  static constexpr size_t kMaxNameLength = 39;

  /// Asks the service to check its dependencies; once it answers that they are available,
  /// collection is switched on and the service becomes `app`.
  void Initialize();
  /// Sends "event_" + fullname (+ "_" + the arguments joined by "_"), each "-" and blank turned
  /// into "_" and cut to kMaxNameLength characters.
  void ReportEvent(std::string_view fullname, const std::vector<std::string>& args);

  /// The name an event is sent under.
  static std::string EventName(std::string_view fullname, const std::vector<std::string>& args);
  /// Whether the player has agreed to analytics: the first-start consent was confirmed and not
  /// withdrawn since.
  static bool HasConsent();

  AnalyticsService* app = nullptr;  ///< the ready service; none until Initialize found it available
};

}  // namespace gv
