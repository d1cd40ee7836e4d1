/*
 * Combines a permission noted by Initialize with the live Notifications setting, and only traces
 * requests and schedules.
 */
#include "services/notifications/NotificationsController.h"

#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "persistence/SettingsData.h"

namespace gv {

NotificationsController& NotificationsController::Shared() { return *LazyShared<NotificationsController>::Get(); }

NotificationsController::NotificationsController() : settingsData(SettingsData::Shared()) {}

void NotificationsController::Initialize() { userNotificationsGranted = settingsData->Notifications.Value(); }

// Turning the setting off takes effect at once. If it was off when Initialize ran, turning it on
// later still gives false until Initialize runs again, because the noted permission stays false.
bool NotificationsController::HasPermissionToScheduleNotifications() const {
  return userNotificationsGranted && settingsData->Notifications.Value();
}

void NotificationsController::RequestNotifications(std::function<void(bool granted)> /*completion*/) {
  DevLog::Trace("notifications: no notification service here; the permission request stays unanswered");
}

void NotificationsController::ScheduleNotification(const std::string& title, const std::string& /*text*/,
                                                   int64_t /*utcTicks*/, const std::string& id, bool /*repeat*/) {
  DevLog::Trace("notifications: no notification service here; \"" + title + "\" (" + id + ") not scheduled");
}

}  // namespace gv
