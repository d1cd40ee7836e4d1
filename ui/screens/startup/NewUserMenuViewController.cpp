#include "ui/screens/startup/NewUserMenuViewController.h"

#include "core/input/Input.h"
#include "core/ui/UiCanvas.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "run/control/SceneController.h"
#include "ui/screens/cloud/CloudConflictCheck.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "ui/screens/startup/MainRunStart.h"

namespace gv {

void NewUserMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(playButton);
  members.Add(controllerPlayButton);
  members.Add(gameplaySegue);
  members.Add(cloudConflictSegue);
}

void NewUserMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = controllerPlayButton.Get()) button->OnClick.Subscribe([this] { Action_Play(); });
}

void NewUserMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  if (SceneController* scenes = SceneController::Shared()) scenes->currentGameType = GameType::Main;
}

void NewUserMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (IsMainRunRunning()) return;
  if (PlayButtonReleased()) {
    Action_Play();
  } else if (ShouldOpenCloudConflict()) {
    PerformSegue(cloudConflictSegue);
  }
}

void NewUserMenuViewController::Action_Play() {
  GameData& data = *GameData::Shared();
  DB::BatchSave(data, [&data] { data.NewUser.SetValue(false); });
  StartMainRun(*this, gameplaySegue);
}

bool NewUserMenuViewController::PlayButtonReleased() const {
  const Input& input = Input::Shared();
  const RectTransform* button = playButton.Get();
  const UiCanvas* canvas = UiCanvas::Of(GetNode());
  if (!input.PointerReleased() || button == nullptr || canvas == nullptr) return false;
  return button->Rect().Contains(canvas->PixelToLocal(*button, input.PointerPosition()));
}

}  // namespace gv
