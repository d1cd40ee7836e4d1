#pragma once

#include "audio/RunActivity.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "run/control/GameplayController.h"

namespace gv {

class ComponentRegistry;
class TutorialRun;

enum class GameType { Main = 0, Tutorial = 1 };

/// Selects between the main run and the tutorial run and forwards the frame, fixed-step and
/// after-frame calls of the menu root to the selected one. Only the selected run's scene node is
/// active. It tells the sound whether the selected run's skater is rolling.
class SceneController final : public ComponentOf<SceneController>, public RunActivity {
 public:
  static constexpr std::string_view kTypeName = "SceneController";
  /// The two runs are node paths from the scene root.
  static const FieldTable<SceneController>& Fields();

  /// The scene's controller, found by type on first use and cached; nullptr when the scene has
  /// none (logged).
  static SceneController* Shared();

  GameType currentGameType = GameType::Main;
  CompRef<GameplayController> gameplayController;
  NodeRef gameplayTutorialController;  ///< the tutorial's node, carrying its TutorialRun

  /// Sets up the main run, then the tutorial run. Called once at start-up.
  void Setup();
  bool IsSkaterRunning() const override;
  void OnDestroy() override;
  void UpdateFrame();
  void FixedUpdateFrame();
  void LateUpdateFrame();

  TutorialRun* Tutorial() const;

 private:
  void ShowSelectedRun();
};

/// Registers the SceneController, read from its field table.
void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace gv
