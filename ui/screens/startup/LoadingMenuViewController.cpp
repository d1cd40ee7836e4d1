/*
 * A timer armed in Setup runs down by each frame's time; the part that has passed sets the bar's
 * fill, and once it is used up two stored flags choose the segue.
 */
#include "ui/screens/startup/LoadingMenuViewController.h"

#include "core/templates/TunedRanges.h"
#include "core/time/Time.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "ui/screens/startup/LoadingBar.h"

namespace gv {

const FieldTable<LoadingMenuViewController>& LoadingMenuViewController::Fields() {
  static const FieldTable<LoadingMenuViewController> table{
      Field("loadingTime", &LoadingMenuViewController::loadingTime, kDurationRange),
  };
  return table;
}

void LoadingMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(loadingBar);
  members.Add(nextSegue);
  members.Add(newUserSegue);
  members.Add(analyticsSegue);
}

void LoadingMenuViewController::Setup() {
  MenuViewController::Setup();
  timer = loadingTime;
}

void LoadingMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  timer -= Time::Shared().DeltaTime();
  // With loadingTime 2 and timer 1.5, loaded is 0.25 and the fill 0.625. A zero loadingTime counts
  // as loaded, which also avoids dividing by zero.
  const float loaded = loadingTime > 0.0f ? Clamp01(1.0f - timer / loadingTime) : 1.0f;
  ShowLoadingBarFill(loadingBar.Get(), 0.5f + 0.5f * loaded);
  if (timer > 0.0f) return;
  // Tested before NewUser, so a new player whose consent is still open goes there first.
  if (SettingsData::Shared()->ShouldVerifyAnalyticsForNewUser.Value()) {
    PerformSegue(analyticsSegue);
  } else if (GameData::Shared()->NewUser.Value()) {
    PerformSegue(newUserSegue);
  } else {
    PerformSegue(nextSegue);
  }
}

}  // namespace gv
