// Fairness of the shipped tiles. Every tile is laid at difficulty 0 and 1 with several seeds (so
// every obstacle block and variant comes up) and ridden coarsely: the course is cut into lanes
// 0.4 wide across the playable width and rows along it, a row being as long as the skater travels
// while steering one lane sideways at that difficulty's forward speed. A cell is
//  - blocked when a solid box taller than an ollie clears (top above 4) reaches into the height of
//    a skater on the floor (bottom below 2.4),
//  - a jump when it has no floor under it or holds water or a lose zone at floor height, or holds
//    a lower box (jumped over or landed on),
//  - free otherwise.
// A skater may enter the tile in any lane, moves at most one lane per row on the ground, keeps its
// lane in the air and may fly over jump cells for at most 80 % of an ollie's flight. The tile is
// fair when some lane reaches its far end. Distance-driven hazards are posed for a skater standing
// at each row; time-driven ones count with every place they sweep through.

#include <algorithm>
#include <string>
#include <vector>

#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "course/hazards/MovingObstacleRepeat.h"
#include "course/hazards/RotatingObstacle.h"
#include "course/hazards/SineMovingObstacle.h"
#include "course/tiles/EnvironmentTile.h"
#include "tests/course/CourseTestFixture.h"

namespace gv::testing {
namespace {

constexpr float kLane = 0.4f;
constexpr float kHalfWidth = 0.6f;      // half the skater's box
constexpr float kSkaterTop = 2.4f;
constexpr float kOllieClears = 4.0f;    // tops up to this are jumped over or onto
constexpr float kSteerSpeed = 26.0f;
constexpr float kOllieFlight = 0.83f;   // seconds

enum class Cell { Free, Jump, Blocked };

struct Layout {
  std::vector<Bounds> solid;     // fixed and distance-posed solids, refreshed per row
  std::vector<Bounds> swept;     // everything time-driven hazards sweep through
  std::vector<Bounds> wet;       // water and lose triggers
};

/// Bounds of every box under a time-driven hazard over its whole cycle.
void SweepTimedHazard(Node& hazard, std::vector<Bounds>& out) {
  std::vector<BoxVolume*> boxes = hazard.GetComponentsInChildren<BoxVolume>();
  std::vector<Bounds> unions(boxes.size());
  const Vec3 p = hazard.LocalPosition();
  const Quat q = hazard.LocalRotation();
  auto sample = [&](size_t k) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (k == 0) unions[i] = boxes[i]->WorldBounds();
      unions[i].Encapsulate(boxes[i]->WorldBounds());
    }
  };
  if (auto* repeat = hazard.GetComponent<MovingObstacleRepeat>()) {
    hazard.SetLocalPosition(repeat->startPosition);
    sample(0);
    hazard.SetLocalPosition(repeat->startPosition + repeat->targetOffset);
    sample(1);
  } else if (auto* sine = hazard.GetComponent<SineMovingObstacle>()) {
    hazard.SetLocalPosition(sine->startPosition + sine->magnitudeVector);
    sample(0);
    hazard.SetLocalPosition(sine->startPosition - sine->magnitudeVector);
    sample(1);
  } else if (auto* rotating = hazard.GetComponent<RotatingObstacle>()) {
    const Vec3 axis = rotating->rotationVector.Normalized();
    for (int k = 0; k < 36; ++k) {
      hazard.SetLocalRotation(Quat::AngleAxis(10.0f * static_cast<float>(k), axis) * rotating->startRotation);
      sample(static_cast<size_t>(k));
    }
  }
  hazard.SetLocalPosition(p);
  hazard.SetLocalRotation(q);
  out.insert(out.end(), unions.begin(), unions.end());
}

bool IsTimed(const Component& c) {
  if (const auto* sine = dynamic_cast<const SineMovingObstacle*>(&c)) return !sine->distanceBased;
  if (const auto* rotating = dynamic_cast<const RotatingObstacle*>(&c)) return !rotating->distanceBased;
  return dynamic_cast<const MovingObstacleRepeat*>(&c) != nullptr;
}

bool UnderTimedHazard(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (IsTimed(*c)) return true;
    }
  }
  return false;
}

class FairnessCheckTest : public ShippedCourseTest {
 protected:
  FairnessCheckTest() { course->LoadWorld(); }

  EnvironmentTile& LayAlone(const TemplateRef& tileTemplate, float difficulty) {
    for (const auto& laid : course->activeTiles) engine.GetScene().Destroy(laid->GetNode());
    course->activeTiles.clear();
    skater.distance = difficulty * ConstantsController::Shared().player.maxSpeedDistance;
    course->lastTileEndZ = 0.0f;
    course->CreateTile(tileTemplate);
    EnvironmentTile& tile = *course->activeTiles.back().Get();
    skater.position = {0, 0, -50};
    engine.RunFixedFrames(1.0 / 60.0);  // item spawners and daily items take their place
    return tile;
  }

  Cell Classify(const Layout& layout, float x, float z0, float z1) const {
    const Bounds column = Bounds::FromMinMax({x - kHalfWidth, 0.05f, z0}, {x + kHalfWidth, kSkaterTop, z1});
    bool jump = false;
    bool supported = false;
    auto consider = [&](const Bounds& b) {
      if (!b.Intersects(Bounds::FromMinMax({x - kHalfWidth, -100, z0}, {x + kHalfWidth, 100, z1}))) return false;
      const float top = b.Max().y;
      if (b.Min().x <= x && b.Max().x >= x && top > -0.2f && top <= kOllieClears) supported = true;
      if (b.Intersects(column)) {
        if (top > kOllieClears) return true;
        jump = true;
      }
      return false;
    };
    for (const Bounds& b : layout.solid) {
      if (consider(b)) return Cell::Blocked;
    }
    for (const Bounds& b : layout.swept) {
      if (b.Intersects(column)) jump = true;
    }
    for (const Bounds& b : layout.wet) {
      if (b.Intersects(Bounds::FromMinMax({x - kHalfWidth, -0.5f, z0}, {x + kHalfWidth, kSkaterTop, z1}))) jump = true;
    }
    return jump || !supported ? Cell::Jump : Cell::Free;
  }

  /// True when some lane leads from the tile's start to its end.
  bool Rideable(EnvironmentTile& tile, float difficulty, std::string& where) {
    const float speed = 30.0f + 25.0f * difficulty;
    const float row = kLane * speed / kSteerSpeed;
    const float maxFlight = 0.8f * kOllieFlight * speed;
    const int lanes = static_cast<int>((30.0f - 2 * kHalfWidth) / kLane) + 1;
    Layout layout;
    std::vector<BoxVolume*> timedFree;
    for (BoxVolume* box : tile.GetNode().GetComponentsInChildren<BoxVolume>()) {
      if (box->isTrigger && (box->tag == "Obj_Water" || box->tag == "Obj_Lose")) layout.wet.push_back(box->WorldBounds());
    }
    for (Node* node : AllNodes(tile.GetNode())) {
      for (const auto& c : node->Components()) {
        if (IsTimed(*c)) SweepTimedHazard(*node, layout.swept);
      }
    }
    // Air: flight used so far in each lane (-1: unreachable).
    std::vector<float> flight(static_cast<size_t>(lanes), 0.0f);
    for (float z = 0.0f; z < tile.length; z += row) {
      skater.position.z = z;
      skater.lastBounds = Bounds({100, 100, 100}, Vec3::One());
      engine.RunFixedFrames(1.0 / 60.0);
      layout.solid.clear();
      for (BoxVolume* box : tile.GetNode().GetComponentsInChildren<BoxVolume>()) {
        if (!box->isTrigger && !UnderTimedHazard(box->GetNode())) layout.solid.push_back(box->WorldBounds());
      }
      std::vector<float> next(flight.size(), -1.0f);
      for (int i = 0; i < lanes; ++i) {
        const float x = -15.0f + kHalfWidth + kLane * static_cast<float>(i);
        const Cell cell = Classify(layout, x, z, z + row);
        if (cell == Cell::Blocked) continue;
        for (int from = std::max(0, i - 1); from <= std::min(lanes - 1, i + 1); ++from) {
          const float used = flight[static_cast<size_t>(from)];
          if (used < 0.0f || (used > 0.0f && from != i)) continue;  // no steering in the air
          const float now = cell == Cell::Jump ? used + row : 0.0f;
          if (now > maxFlight) continue;
          float& best = next[static_cast<size_t>(i)];
          if (best < 0.0f || now < best) best = now;
        }
      }
      flight = next;
      if (std::all_of(flight.begin(), flight.end(), [](float f) { return f < 0.0f; })) {
        where = "no lane past z = " + std::to_string(z);
        return false;
      }
    }
    return true;
  }

  static std::vector<Node*> AllNodes(Node& root) {
    std::vector<Node*> out{&root};
    for (size_t i = 0; i < out.size(); ++i) {
      for (Node* child : out[i]->Children()) out.push_back(child);
    }
    return out;
  }
};

TEST_F(FairnessCheckTest, EveryTileCanBeRiddenThroughAtEitherDifficulty) {
  const Environment& env = course->currentEnvironment;
  std::vector<TemplateRef> all{env.startTile, env.reviveTile};
  all.insert(all.end(), env.tiles.begin(), env.tiles.end());
  all.insert(all.end(), env.secondaryTiles.begin(), env.secondaryTiles.end());
  all.push_back(ConstantsController::Shared().tutorial.tilePrefab);
  for (const TemplateRef& tileTemplate : all) {
    for (float difficulty : {0.0f, 1.0f}) {
      for (uint64_t seed = 1; seed <= 6; ++seed) {
        engine.GetRandom().Reseed(seed);
        EnvironmentTile& tile = LayAlone(tileTemplate, difficulty);
        std::string where;
        EXPECT_TRUE(Rideable(tile, difficulty, where))
            << tileTemplate.name << " at difficulty " << difficulty << ", seed " << seed << ": " << where;
      }
    }
  }
}

}  // namespace
}  // namespace gv::testing

namespace gv::testing {
namespace {

TEST_F(FairnessCheckTest, TheRideCheckCatchesWallsAndLongGaps) {
  struct Case {
    const char* obstacles;
    bool rideable;
  };
  const std::vector<Case> cases{
      {R"({"name": "Wall", "components": [{"type": "BoxVolume", "center": [0, 3, 60], "size": [30, 6, 1]}]})", false},
      {R"({"name": "Wall", "components": [{"type": "BoxVolume", "center": [-2, 3, 60], "size": [26, 6, 1]}]})", true},
      {R"({"name": "Low", "components": [{"type": "BoxVolume", "center": [0, 1, 60], "size": [30, 2, 4]}]})", true},
      {R"({"name": "Water", "components": [{"type": "BoxVolume", "center": [0, 0.2, 60], "size": [30, 0.4, 30], "isTrigger": true, "tag": "Obj_Water"}]})", false},
      {R"({"name": "Water", "components": [{"type": "BoxVolume", "center": [0, 0.2, 60], "size": [30, 0.4, 12], "isTrigger": true, "tag": "Obj_Water"}]})", true},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"name": "Tile", "components": [{"type": "EnvironmentTile", "length": 120}],
        "children": [{"template": "course/pieces/floor", "name": "Floor", "scale": [1, 1, 12]}, )") + c.obstacles + "]}";
    engine.Templates().AddFromText("test/fairness", json);
    EnvironmentTile& tile = LayAlone(engine.Templates().Ref("test/fairness"), 0.0f);
    std::string where;
    EXPECT_EQ(Rideable(tile, 0.0f, where), c.rideable) << c.obstacles << " " << where;
  }
}

}  // namespace
}  // namespace gv::testing
