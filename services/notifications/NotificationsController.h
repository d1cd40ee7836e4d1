#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gv {

class SettingsData;

/// The game's gate for local notifications: the player's Notifications setting together with
/// the permission as the game knows it. The desktop and the browser builds have no local
/// notification service, so a permission request is never answered and scheduling delivers
/// nothing; the daily challenge still asks, so a platform with such a service has one place to
/// fill in.
class NotificationsController {
 public:
  /// Created on first use; a fresh one with every engine.
  static NotificationsController& Shared();

  NotificationsController();

  /// The permission follows the setting as it is now (at start).
  void Initialize();
  /// Granted at start, and the setting still on.
  bool HasPermissionToScheduleNotifications() const;
  /// Asks the platform for permission. Nothing here can answer: `completion` is never called and
  /// the permission stays as it is.
  void RequestNotifications(std::function<void(bool granted)> completion);
  /// Delivers nothing: there is no notification service to hand it to.
  void ScheduleNotification(const std::string& title, const std::string& text, int64_t utcTicks, const std::string& id,
                            bool repeat);

  SettingsData* settingsData;             ///< taken at creation
  bool userNotificationsGranted = false;  ///< false until Initialize
};

}  // namespace gv
