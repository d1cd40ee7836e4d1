#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gv {

/// The gate for local notifications: the permission as the game knows it and the scheduling
/// call. The notifications controller stands behind it once installed; until then a
/// RecordingNotificationScheduler answers.
class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  virtual bool HasPermissionToScheduleNotifications() const = 0;
  /// Asks for permission; completion receives the answer when one comes (it may never come).
  virtual void RequestNotifications(std::function<void(bool granted)> completion) = 0;
  /// Schedules one notification at a UTC moment (ticks); a later one with the same id replaces it.
  virtual void ScheduleNotification(const std::string& title, const std::string& text, int64_t utcTicks,
                                    const std::string& id, bool repeat) = 0;

  /// The installed scheduler, or a recording one (a fresh one with every engine).
  static NotificationScheduler& Shared();
  static void Install(NotificationScheduler* scheduler);
};

}  // namespace gv
