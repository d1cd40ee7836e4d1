/*
 * Checks when the shared notifications controller reports permission to schedule, with a new
 * engine for each scenario. The permission test writes the saved setting before Initialize,
 * because its value at that moment decides whether permission can come back later.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "persistence/DB.h"
#include "persistence/SettingsData.h"
#include "services/notifications/NotificationsController.h"

namespace gv {
namespace {

void SetNotificationsSetting(bool on) {
  SettingsData& settings = *SettingsData::Shared();
  DB::BatchSave(settings, [&] { settings.Notifications.SetValue(on); });
}

TEST(NotificationsControllerTest, PermissionFollowsTheSettingButIsRestoredOnlyIfItWasOnAtStart) {
  struct Case {
    bool onAtStart;
    bool grantedAtStart, grantedWhenOff, grantedWhenOnAgain;
  };
  // Started with the setting on, permission goes granted, withdrawn, granted again. Started with
  // it off, the same two changes leave it false throughout, even after the setting is switched on.
  for (const Case c : {Case{true, true, false, true}, Case{false, false, false, false}}) {
    Engine engine;
    SetNotificationsSetting(c.onAtStart);
    NotificationsController& notifications = NotificationsController::Shared();
    EXPECT_FALSE(notifications.HasPermissionToScheduleNotifications()) << "nothing is granted before Initialize";
    notifications.Initialize();
    EXPECT_EQ(notifications.HasPermissionToScheduleNotifications(), c.grantedAtStart);
    SetNotificationsSetting(false);
    EXPECT_EQ(notifications.HasPermissionToScheduleNotifications(), c.grantedWhenOff);
    SetNotificationsSetting(true);
    EXPECT_EQ(notifications.HasPermissionToScheduleNotifications(), c.grantedWhenOnAgain) << c.onAtStart;
  }
}

TEST(NotificationsControllerTest, APermissionRequestIsNeverAnswered) {
  Engine engine;
  NotificationsController& notifications = NotificationsController::Shared();
  notifications.Initialize();
  bool answered = false;
  notifications.RequestNotifications([&answered](bool) { answered = true; });
  // Three frames give a queued answer the chance to arrive, so the test covers more than an answer
  // given inside the request itself.
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(notifications.HasPermissionToScheduleNotifications());
}

}  // namespace
}  // namespace gv
