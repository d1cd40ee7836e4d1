/*
 * Adapts the scheduler interface to the shared notifications controller by plain forwarding; it
 * holds no state and looks the controller up anew on each call, so it can be made at any time.
 */
#pragma once

#include "progression/NotificationScheduler.h"
#include "services/notifications/NotificationsController.h"

namespace gv {

/// Lets the daily challenge reach the notifications controller: its permission and its
/// scheduling call.
class NotificationsControllerScheduler final : public NotificationScheduler {
 public:
  bool HasPermissionToScheduleNotifications() const override {
    return NotificationsController::Shared().HasPermissionToScheduleNotifications();
  }
  void RequestNotifications(std::function<void(bool granted)> completion) override {
    // The callback is moved on to the controller; nothing here keeps it or calls it.
    NotificationsController::Shared().RequestNotifications(std::move(completion));
  }
  void ScheduleNotification(const std::string& title, const std::string& text, int64_t utcTicks,
                            const std::string& id, bool repeat) override {
    NotificationsController::Shared().ScheduleNotification(title, text, utcTicks, id, repeat);
  }
};

}  // namespace gv
