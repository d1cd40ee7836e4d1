/*
 * Holds the run paused while a short countdown is shown, then resumes it and moves to the HUD.
 * DidOpen refills the timer, so each opening counts from the start.
 */
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/time/Time.h"
#include "run/control/GameplayController.h"

namespace gv {

void GameplayCountdownMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(timerText);
  members.Add(gameSegue);
}

void GameplayCountdownMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  if (GameplayController* run = GameplayController::Shared()) run->PauseGame();
  timer = kCountdownLength;
  ShowTimer();
}

void GameplayCountdownMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  timer -= Time::Shared().FrameTime();
  if (timer <= 0.0f) {
    if (GameplayController* run = GameplayController::Shared()) run->ResumeGame();
    PerformSegue(gameSegue);
    // Leaves before ShowTimer, so no time at or below zero is drawn.
    return;
  }
  ShowTimer();
}

void GameplayCountdownMenuViewController::ShowTimer() {
  if (UiText* text = timerText.Get()) {
    // Rounds down: 2.99 shows 2, and 0.4 shows 0.
    text->text = std::to_string(std::clamp(static_cast<int>(std::floor(timer)), 0, 4));
  }
}

}  // namespace gv
