#pragma once

#include <string_view>

namespace gv {

class Engine;
class Node;
class SceneController;

/// The game assembled on an engine, shared by every front end (simulator, window, web).
namespace game {

/// Registers every authored component and state behaviour type, adds the engine systems
/// (animation, then physics) and lets the tuning read the saved upgrade levels.
void InstallGame(Engine& engine);

/// Copies the main scene template into the engine's scene, initialises the missions and the
/// daily challenge, and sets up its scene controller (which sets up the run, the skater and the
/// course). Returns the scene controller, or nullptr (logged) when the template or its
/// controller is missing.
SceneController* LoadMainScene(Engine& engine, std::string_view sceneTemplate = "scenes/main");

}  // namespace game
}  // namespace gv
