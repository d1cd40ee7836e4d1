/*
 * Runs the snapshot view: opening the screen turns the snapshot mode on, the place button saves a
 * picture, and going back turns the mode off. The opener must set genericBackSegue before opening,
 * as one screen serves several possible openers.
 */
#include "ui/screens/settings/SnapshotMenuViewController.h"

#include <cstdio>

#include "core/device/Device.h"
#include "core/log/DevLog.h"
#include "run/control/GameplayController.h"
#include "run/control/SceneController.h"

namespace gv {

void SnapshotMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(backButton);
  members.Add(placeButton);
  members.Add(centerRect);
  members.Add(genericBackSegue);
}

void SnapshotMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = backButton.Get()) button->OnClick.Subscribe([this] { Action_Back(); });
  if (UiButton* button = placeButton.Get()) button->OnClick.Subscribe([this] { Action_Place(); });
}

void SnapshotMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Paired with DisableSnapshot in Action_Back; a way out that passes that method by would leave
  // the mode on.
  if (GameplayController* run = GameplayController::Shared()) run->EnableSnapshot();
}

void SnapshotMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (IsOpen()) Action_Back();
}

void SnapshotMenuViewController::Action_Back() {
  if (SceneController* scenes = SceneController::Shared()) scenes->currentGameType = GameType::Main;
  if (GameplayController* run = GameplayController::Shared()) run->DisableSnapshot();
  if (genericBackSegue.GetDestination() == nullptr) {
    DevLog::Warning("snapshot", "no screen to go back to was set; the snapshot stays open");
    return;
  }
  PerformSegue(genericBackSegue);
}

void SnapshotMenuViewController::Action_Place() { Device::Shared().SaveSnapshot(SnapshotFileName()); }

std::string SnapshotMenuViewController::SnapshotFileName() {
  const CivilTime now = CivilTime::FromTicks(Device::Shared().GetClock().LocalNowTicks());
  char name[64];
  // Zero padding keeps the fields at a fixed width, so names sort by time. A four-digit year gives
  // 33 characters, well within the buffer, and snprintf would cut a longer name rather than
  // overrun.
  std::snprintf(name, sizeof(name), "grindvale-%04d-%02d-%02d-%02d-%02d-%02d.png", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return name;
}

}  // namespace gv
