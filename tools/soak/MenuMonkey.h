#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace gv {

class Engine;
class Node;

/// Taps the screens as a restless player would: one button, chosen at random among those on screen
/// and clickable under the menu root, tapped through the engine's input as a finger would. Its own random stream: the same seed taps the same buttons,
/// and the game's draws are left alone.
class MenuMonkey {
 public:
  explicit MenuMonkey(uint32_t seed) : random_(seed) {}

  /// Before a frame: taps when `interval` seconds of game time have passed since the last tap.
  /// Returns the path of the node tapped below the menu root, or empty.
  std::string BeforeFrame(Engine& engine, double interval);
  int Taps() const { return taps_; }

 private:
  std::mt19937 random_;
  double lastTap_ = 0.0;
  int taps_ = 0;
};

}  // namespace gv
