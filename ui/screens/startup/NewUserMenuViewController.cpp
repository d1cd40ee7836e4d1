/*
 * Sends the player into the tutorial on opening, and in later frames offers two ways out while the
 * tutorial's skater stands: a play press, which wins, or a cloud conflict. The saved NewUser flag
 * cleared here is the one the loading and consent screens branch on.
 */
#include "ui/screens/startup/NewUserMenuViewController.h"

#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "core/ui/UiCanvas.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "run/control/GameplayTutorialController.h"
#include "run/control/SceneController.h"
#include "ui/screens/cloud/CloudConflictCheck.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"

namespace gv {

// Explicit instantiation: the members of the segue that leads to this screen are compiled in this
// file.
template class MenuSegue<NewUserMenuViewController>;

namespace {

// Both DidOpen and Action_Play call this; a second call just stores false again.
void ClearNewUser() {
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&data] { data.NewUser.SetValue(false); });
}

}  // namespace

void NewUserMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(playButton);
  members.Add(controllerPlayButton);
  members.Add(nextSegue);
  members.Add(cloudConflictSegue);
}

void NewUserMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = controllerPlayButton.Get()) button->OnClick.Subscribe([this] { Action_Play(); });
}

void NewUserMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  if (SceneController* scenes = SceneController::Shared()) scenes->currentGameType = GameType::Tutorial;
  if (GameplayTutorialController* tutorial = GameplayTutorialController::Shared()) tutorial->ResetTutorial();
  ClearNewUser();
  PerformSegue(nextSegue);
  DevLog::Trace("Navigate");
}

void NewUserMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const GameplayTutorialController* tutorial = GameplayTutorialController::Shared();
  const Player* skater = tutorial != nullptr ? tutorial->player.Get() : nullptr;
  // A missing tutorial or skater counts as standing, so the checks below still run.
  if (skater != nullptr && skater->IsRunning()) return;
  if (PlayButtonReleased()) {
    Action_Play();
  } else if (ShouldOpenCloudConflict()) {
    PerformSegue(cloudConflictSegue);
  }
}

// Unlike DidOpen, this also starts the tutorial run, and it neither resets the tutorial nor
// changes the game type.
void NewUserMenuViewController::Action_Play() {
  if (GameplayTutorialController* tutorial = GameplayTutorialController::Shared()) tutorial->StartTutorial();
  PerformSegue(nextSegue);
  ClearNewUser();
}

bool NewUserMenuViewController::PlayButtonReleased() const {
  const Input& input = Input::Shared();
  const RectTransform* button = playButton.Get();
  const UiCanvas* canvas = UiCanvas::Of(GetNode());
  if (!input.PointerReleased() || button == nullptr || canvas == nullptr) return false;
  // The pointer position is in pixels and the rect in the button's own space, so the position is
  // converted before the test.
  return button->Rect().Contains(canvas->PixelToLocal(*button, input.PointerPosition()));
}

}  // namespace gv
