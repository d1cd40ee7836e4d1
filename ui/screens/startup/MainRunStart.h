#pragma once

#include "ui/framework/MenuSegue.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"

namespace gv {

class MenuViewController;

/// Starts the main run from a home screen: reports the start, starts the run, opens the HUD and
/// plays the run's music.
void StartMainRun(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue);

/// Starts today's daily ride from a home screen: lays the day's course in place of the one shown,
/// then starts it as StartMainRun does.
void StartDailyRide(MenuViewController& from, MenuSegue<GameplayHUDMenuViewController>& gameplaySegue);

/// Whether the main run's skater is riding (a run is under way).
bool IsMainRunRunning();

}  // namespace gv
