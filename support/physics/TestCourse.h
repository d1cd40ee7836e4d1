#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/math/Vec3.h"
#include "core/random/Random.h"
#include "core/scene/Scene.h"

namespace gv {

/// A stretch of course built like the game's tiles, for the physics tests and benchmarks: floors
/// with gaps, side walls and quarter-pipe entries, obstacle blocks of crates (turned), barriers,
/// ramps (tilted), flat and angled rails and jump objects, hazards that move inside their tile,
/// coin lines and arcs nested as pickups are, powerups, water and lose zones. About 220 volumes
/// per tile, so nine tiles make a full window of about 2,000.
class TestCourse {
 public:
  static constexpr float kTileLength = 46.0f;
  static constexpr float kHalfWidth = 15.0f;

  TestCourse(Scene& scene, uint64_t seed);

  /// Lays a tile at the far end of the course.
  Node& AddTile();
  /// Removes the nearest tile.
  void RemoveFirstTile();
  /// Moves every tile by amount, as the course does on every scene shift.
  void Shift(const Vec3& amount);
  /// Sets every hazard's pose for time t (seconds): sliders slide across, spinners turn.
  void PoseHazards(float t);
  /// Pulls the coins within the band |z| < 4 toward (x, y) as the coin magnet does.
  void PullCoins(float x, float y, float maxStep);

  const std::deque<Node*>& Tiles() const { return tiles_; }
  float EndZ() const { return endZ_; }
  Node& Root() const { return *root_; }

 private:
  struct Hazard {
    Node* node;
    Vec3 restPosition;
    bool spins;
  };

  Node& AddBox(Node& parent, const char* name, const Vec3& position, const Vec3& size, const char* tag,
               const Vec3& euler = {}, bool trigger = false, int layer = 0);
  void AddFloors(Node& tile);
  void AddSides(Node& tile);
  void AddBlock(Node& tile, float z);
  void AddCoinLine(Node& tile, const Vec3& start, int count, float rise);
  void AddPickups(Node& tile);

  Scene& scene_;
  Random random_;
  Node* root_;
  std::deque<Node*> tiles_;
  std::vector<Hazard> hazards_;
  float endZ_ = -60.0f;
};

}  // namespace gv
