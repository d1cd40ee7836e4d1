/*
 * Setup asks the shared scene loader for mainScene once, and each frame then copies the loader's
 * progress into percent and draws it. Without a loader the error is logged in Setup and the bar
 * stays empty, as percent keeps its initial 0.
 */
#include "ui/screens/startup/PreloadMenuViewController.h"

#include "core/engine/SceneLoader.h"
#include "core/log/DevLog.h"
#include "core/text/FloatText.h"
#include "ui/screens/startup/LoadingBar.h"

namespace gv {

const FieldTable<PreloadMenuViewController>& PreloadMenuViewController::Fields() {
  static const FieldTable<PreloadMenuViewController> table{
      Field("mainScene", &PreloadMenuViewController::mainScene),
  };
  return table;
}

void PreloadMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(loadingBar);
}

void PreloadMenuViewController::Setup() {
  MenuViewController::Setup();
  if (SceneLoader* loader = SceneLoader::Shared()) {
    loader->LoadSceneAsync(mainScene);
  } else {
    DevLog::Error("menu " + GetNode().Name(), "no scene loader runs; \"" + mainScene + "\" is not loaded");
  }
}

void PreloadMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Once loading is over, percent keeps the last value read.
  if (const SceneLoader* loader = SceneLoader::Shared(); loader != nullptr && loader->IsLoading()) {
    percent = loader->Progress();
    DevLog::Trace("Loading: " + floattext::FormatShortest(percent));
  }
  // A progress of 0.8 fills 0.4 of the bar; full progress gives 0.5, where
  // LoadingMenuViewController goes on.
  ShowLoadingBarFill(loadingBar.Get(), Clamp01(percent) * 0.5f);
}

}  // namespace gv
