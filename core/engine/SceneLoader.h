#pragma once

#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/events/Event.h"

namespace gv {

/// Loads a scene in the background while the running one (a boot screen) goes on: every frame it
/// reads a few of the templates the scene is copied from, so the running scene keeps drawing and
/// can show how far the load has come. The frame after the last template is read, it replaces the
/// running scene by a copy of the loaded one.
///
/// The templates to read are the scene's own and those it copies as nodes, at any depth, that
/// were not read before; a template a component names (a course tile) is read with the template
/// that names it. Reading follows the nesting from the innermost, so reading one template never
/// reads another that is still to come.
class SceneLoader final : public EngineSystem {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  /// The engine's loader; nullptr when none was added.
  static SceneLoader* Shared();

  int templatesPerFrame = 1;  ///< templates read in each frame; at least 1

  /// Starts loading the scene template `sceneTemplate` (such as "scenes/main"), replacing a load
  /// under way. The running scene stays until the load is done.
  void LoadSceneAsync(std::string sceneTemplate);
  /// A load was started and the scene has not replaced the running one yet.
  bool IsLoading() const { return state_ == State::Reading || state_ == State::Read; }
  /// Templates read of the templates to read, 0 ... 1: 1 from the frame the last one is read on;
  /// 0 before any load and after a load whose scene could not be read.
  float Progress() const;
  int TemplatesToRead() const { return static_cast<int>(toRead_.size()); }
  int TemplatesRead() const { return read_; }

  /// Raised with the new scene's root node once it has replaced the running scene.
  Event<Node&> SceneReplaced;

  void BeforeFrame() override;

 private:
  enum class State { Idle, Reading, Read, Done };
  void ReplaceScene();

  Engine& engine_;
  State state_ = State::Idle;
  std::string sceneTemplate_;
  std::vector<std::string> toRead_;  ///< innermost first; the scene's own template last
  int read_ = 0;
};

}  // namespace gv
