/*
 * Reads the player's display settings each frame and pushes them to the objects they affect. Text
 * size, motion and HUD contrast are handled whether or not anything changed. The palette goes over
 * the whole scene on the first frame or when its switch changes, and over new tiles as the course
 * reports them. applied_ is replaced last, because the steps before it compare against the old
 * value.
 */
#include "ui/screens/settings/ComfortSettingsController.h"

#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/ui/UiCanvas.h"
#include "course/scenery/TestCurve.h"
#include "course/streaming/EnvironmentController.h"
#include "course/tiles/EnvironmentTile.h"
#include "run/control/GameplayController.h"
#include "run/control/GameplayTutorialController.h"
#include "ui/framework/MenuController.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"

namespace gv {

const FieldTable<ComfortSettingsController>& ComfortSettingsController::Fields() {
  static const FieldTable<ComfortSettingsController> table{
      Field("colourSafePalette", &ComfortSettingsController::colourSafePalette),
  };
  return table;
}

void ComfortSettingsController::OnFrame() {
  const DisplayComfort comfort = DisplayComfort::Read();
  const bool changed = !applied_ || comfort != *applied_;
  if (changed) comfort.LogRejected();
  // The menu, the runs and the course may be set up after this node: these are looked up every
  // frame, and cost a few assignments.
  ApplyTextSize(comfort);
  ApplyMotion(comfort);
  SubscribeToCourse();
  if (changed && (!applied_ || applied_->colourSafePalette != comfort.colourSafePalette)) {
    ApplyPalette(comfort.colourSafePalette);
  }
  RecolourLaidTiles(comfort.colourSafePalette);
  ApplyHudContrast(comfort.highContrastHud);
  applied_ = comfort;
}

void ComfortSettingsController::ApplyTextSize(const DisplayComfort& comfort) {
  const MenuController* menus = MenuController::Shared();
  if (menus == nullptr) return;
  if (UiCanvas* canvas = menus->GetCanvas()) canvas->textScale = comfort.TextScale();
}

void ComfortSettingsController::ApplyMotion(const DisplayComfort& comfort) {
  if (GameplayController* run = GameplayController::Shared()) run->SetReducedMotion(comfort.reducedMotion);
  if (GameplayTutorialController* tutorial = GameplayTutorialController::Shared()) {
    tutorial->SetReducedMotion(comfort.reducedMotion);
  }
  // Searched for while no curve is held, so one set up after this node is still found.
  if (!curve_) curve_ = GetScene().FindFirst<TestCurve>(true);
  if (TestCurve* curve = curve_.Get()) curve->withoutSway = comfort.reducedMotion;
}

void ComfortSettingsController::ApplyPalette(bool on) {
  // Apply takes its rules from the palette's own list, so the authored swaps are copied in first.
  palette_.swaps = colourSafePalette;
  if (on) {
    palette_.Apply(GetScene().Root());
  } else {
    palette_.Restore();
  }
}

void ComfortSettingsController::SubscribeToCourse() {
  // Once a course is held nothing more is done here, which keeps each tile from being queued
  // twice.
  if (course_) return;
  EnvironmentController* course = EnvironmentController::Shared();
  if (course == nullptr) return;
  course_ = course;
  // Each tile is laid in the default looks; the palette goes over it before it is first drawn.
  tileToken_ = course->TileCreated.Subscribe([this](EnvironmentTile& tile) { laidTiles_.push_back({&tile.GetNode()}); });
}

void ComfortSettingsController::RecolourLaidTiles(bool on) {
  // A tile starts at 2, is recoloured in this pass (2 to 1) and in the next (1 to 0), then leaves
  // the list. The second pass changes just the drawers not swapped before. The count also falls
  // with the palette off, so the list does not grow.
  for (LaidTile& laid : laidTiles_) {
    if (Node* tile = laid.tile.Get(); tile != nullptr && on) palette_.Apply(*tile);
    --laid.framesLeft;
  }
  std::erase_if(laidTiles_, [](const LaidTile& laid) { return laid.framesLeft <= 0 || laid.tile.Get() == nullptr; });
}

void ComfortSettingsController::ApplyHudContrast(bool on) {
  if (!hud_) hud_ = GetScene().FindFirst<GameplayHUDMenuViewController>(true);
  GameplayHUDMenuViewController* hud = hud_.Get();
  // With the setting on but the HUD inactive neither branch runs, so the contrast waits until the
  // HUD shows.
  if (on && hud != nullptr && hud->GetNode().ActiveInHierarchy()) {
    hudContrast_.Apply(hud->GetNode());
  } else if (!on && hudContrast_.IsApplied()) {
    hudContrast_.Restore();
  }
}

void ComfortSettingsController::OnDestroy() { Unsubscribe(); }

// The TileCreated callback captures this, so it must not outlive the component. A course that is
// already gone needs no unsubscribing.
void ComfortSettingsController::Unsubscribe() {
  if (EnvironmentController* course = course_.Get()) course->TileCreated.Unsubscribe(tileToken_);
  course_ = {};
}

}  // namespace gv
