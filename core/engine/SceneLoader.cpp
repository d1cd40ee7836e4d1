/*
 * Loads a scene's templates a few per frame and then swaps the scene. LoadSceneAsync gathers the
 * names and resets the count; BeforeFrame does the reading and, one call after the last read, the
 * swap. The state goes from Reading through Read to Done, or back to Idle when the scene's own
 * template cannot be had.
 */
#include "core/engine/SceneLoader.h"

#include <algorithm>
#include <set>

#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"

namespace gv {

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) { SharedSlot<SceneLoader>::Install(this); }

SceneLoader::~SceneLoader() { SharedSlot<SceneLoader>::Uninstall(this); }

SceneLoader* SceneLoader::Shared() { return SharedSlot<SceneLoader>::Get(); }

void SceneLoader::LoadSceneAsync(std::string sceneTemplate) {
  sceneTemplate_ = std::move(sceneTemplate);
  toRead_.clear();
  read_ = 0;
  state_ = State::Reading;
  // Breadth first from the scene: a template comes after every template that copies it, so the
  // reversed list reads the innermost first.
  TemplateLibrary& library = engine_.Templates();
  std::set<std::string, std::less<>> seen{sceneTemplate_};
  std::vector<std::string> found{sceneTemplate_};
  // Goes by index because found grows inside the loop, and push_back may move its elements.
  for (size_t i = 0; i < found.size(); ++i) {
    for (std::string& nested : library.NestedTemplateNames(found[i])) {
      // The seen set lists a template once however often it is copied, and also ends the walk if
      // templates name each other.
      if (seen.insert(nested).second) found.push_back(std::move(nested));
    }
  }
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    if (!library.IsRead(*it)) toRead_.push_back(*it);
  }
  DevLog::Trace("Loading scene " + sceneTemplate_ + ": " + std::to_string(toRead_.size()) + " templates to read");
}

float SceneLoader::Progress() const {
  if (state_ == State::Idle) return 0.0f;
  // The empty list is caught here, before it could lead to 0 / 0 below.
  if (toRead_.empty() || state_ == State::Done) return 1.0f;
  return static_cast<float>(read_) / static_cast<float>(toRead_.size());
}

void SceneLoader::BeforeFrame() {
  if (state_ == State::Read) {
    ReplaceScene();
    return;
  }
  if (state_ != State::Reading) return;
  TemplateLibrary& library = engine_.Templates();
  const int budget = std::max(templatesPerFrame, 1);
  // Five templates with a budget of 2 take three calls (2, 2, 1), and the fourth swaps the scene.
  // A failed read still counts as read.
  for (int i = 0; i < budget && read_ < TemplatesToRead(); ++i) library.Get(toRead_[static_cast<size_t>(read_++)]);
  if (read_ == TemplatesToRead()) state_ = State::Read;
}

void SceneLoader::ReplaceScene() {
  const Node* source = engine_.Templates().Get(sceneTemplate_);
  // Settled before SceneReplaced is raised, so a handler that starts another load keeps its
  // Reading state.
  state_ = source != nullptr ? State::Done : State::Idle;
  if (source == nullptr) {
    DevLog::Error("scene \"" + sceneTemplate_ + "\"", "its template could not be read; the running scene stays");
    return;
  }
  Scene& scene = engine_.GetScene();
  const std::vector<Node*> running = scene.Root().Children();
  for (Node* node : running) scene.Destroy(*node);
  Node& root = scene.Instantiate(*source);
  DevLog::Trace("Scene " + root.Name() + " loaded");
  SceneReplaced.Raise(root);
}

}  // namespace gv
