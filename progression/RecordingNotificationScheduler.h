#pragma once

#include <vector>

#include "progression/NotificationScheduler.h"

namespace gv {

struct ScheduledNotification {
  std::string title;
  std::string text;
  int64_t utcTicks = 0;
  std::string id;
  bool repeat = false;
};

/// Keeps what is scheduled. Permission is what the test or front end sets; a permission request
/// is counted and answered only when answerRequests is set, with `permissionGranted`.
class RecordingNotificationScheduler final : public NotificationScheduler {
 public:
  bool HasPermissionToScheduleNotifications() const override { return permissionGranted; }
  void RequestNotifications(std::function<void(bool granted)> completion) override {
    ++requests;
    if (answerRequests && completion) completion(permissionGranted);
  }
  void ScheduleNotification(const std::string& title, const std::string& text, int64_t utcTicks, const std::string& id,
                            bool repeat) override {
    scheduled.push_back({title, text, utcTicks, id, repeat});
  }

  bool permissionGranted = false;
  bool answerRequests = false;
  int requests = 0;
  std::vector<ScheduledNotification> scheduled;
};

}  // namespace gv
