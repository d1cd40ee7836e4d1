/*
 * Counts a fifth of a second down from Setup and then follows the link to the loading screen.
 */
#include "ui/screens/startup/SplashMenuViewController.h"

#include "core/time/Time.h"

namespace gv {

namespace {
constexpr float kSplashSeconds = 0.2f;
}

void SplashMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(nextSegue);
}

void SplashMenuViewController::Setup() {
  MenuViewController::Setup();
  timer = kSplashSeconds;
}

void SplashMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  timer -= Time::Shared().DeltaTime();
  // A single frame of 0.2 s or longer uses up the whole wait.
  if (timer <= 0.0f) PerformSegue(nextSegue);
}

}  // namespace gv
