/*
 * Plays the game through its menus one fixed step at a time and reports where it ended. Each pass
 * feeds the script and runs a frame, then reads the state that frame left: a change of the open
 * screens is noted with the saved coins, and a step is traced while a run is on. The loop ends
 * when the time is up, the game quits or a script line fails.
 */
#include "app/sim/SimPlaythrough.h"

#include <cmath>

#include "app/common/GameApp.h"
#include "app/common/InputScript.h"
#include "app/common/MenuAutoplay.h"
#include "app/common/MenuStateReport.h"
#include "app/common/RunCounter.h"
#include "app/common/RunStateReport.h"
#include "app/common/SavedStateReport.h"
#include "run/control/GameplayController.h"
#include "app/sim/RunTrace.h"
#include "persistence/GameData.h"
#include "ui/framework/MenuController.h"

namespace gv::sim {

namespace {

int SavedCoins() {
  const GameData* data = GameData::Shared();
  return data != nullptr ? data->CoinAmount.Value() : 0;
}

}  // namespace

SimPlaythrough::SimPlaythrough(GameApp& app, InputScript* script, RunTrace* trace)
    : app_(app), script_(script), trace_(trace) {}

nlohmann::ordered_json SimPlaythrough::Play(double seconds) {
  Engine& engine = app_.GetEngine();
  const Time& time = engine.GetTime();
  const double stepSeconds = static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9;
  // Rounded, because the quotient may fall just below a whole number and truncation would lose a
  // frame.
  const auto steps = static_cast<long long>(std::llround(seconds / stepSeconds));
  const MenuAutoplay* autoplay = engine.GetSystem<MenuAutoplay>();
  nlohmann::ordered_json screens = nlohmann::ordered_json::array();
  nlohmann::ordered_json lastOpen;
  // The game quits (the settings' reset all) by ending the playthrough there.
  bool quit = false;
  engine.GetDevice().SetQuitHandler([&quit] { quit = true; });
  for (long long i = 0; i < steps && !quit; ++i) {
    if (!PlayScriptedFrame(engine, script_, scriptError_)) break;
    if (const MenuController* menus = MenuController::Shared()) {
      nlohmann::ordered_json open = MenuStateJson(*menus)["open"];
      // lastOpen starts as null, so the first screens found open count as a change.
      if (open != lastOpen) screens.push_back({{"t", time.TimeSinceStart()}, {"open", open}, {"coins", SavedCoins()}});
      lastOpen = std::move(open);
    }
    const GameplayController* run = app_.Runs().Run();
    if (trace_ != nullptr && run != nullptr && app_.Runs().IsRunOn()) {
      const bool botRides = autoplay != nullptr && autoplay->IsEnabled();
      // A null bot marks a step ridden by the player.
      trace_->WriteStep(time.TimeSinceStart(), *run, botRides ? autoplay->Bot() : nullptr);
    }
  }
  // The handler holds a reference to the local quit, so it must be gone before this returns.
  engine.GetDevice().SetQuitHandler({});
  nlohmann::ordered_json summary;
  summary["quit"] = quit;
  const MenuController* menus = MenuController::Shared();
  summary["menus"] = menus != nullptr ? MenuStateJson(*menus) : nlohmann::ordered_json();
  summary["run"] = RunStateJson(app_.Runs());
  summary["saved"] = SavedStateJson();
  summary["screens"] = std::move(screens);
  return summary;
}

}  // namespace gv::sim
