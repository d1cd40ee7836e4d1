/*
 * Builds a random course of tiles for physics tests under one root node. AddTile places a tile at
 * endZ_, fills it with floors, sides, obstacle blocks and pickups, and moves endZ_ on;
 * RemoveFirstTile takes tiles away from the front. Hazards are also listed separately, so
 * PoseHazards can move them without searching the scene. The random draws come from one seeded
 * generator, so adding, removing or reordering a draw changes everything built after it.
 */
#include "support/physics/TestCourse.h"

#include <algorithm>

#include "core/math/MathUtil.h"
#include "core/math/Quat.h"
#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "core/physics/Layers.h"

namespace gv {

TestCourse::TestCourse(Scene& scene, uint64_t seed)
    : scene_(scene), random_(seed), root_(&scene.CreateNode("EnvironmentController")) {}

Node& TestCourse::AddBox(Node& parent, const char* name, const Vec3& position, const Vec3& size, const char* tag,
                         const Vec3& euler, bool trigger, int layer) {
  Node& node = scene_.CreateNode(name, &parent);
  node.SetLocalPlacement(position, Quat::Euler(euler), Vec3::One());
  BoxVolume& box = node.AddComponent<BoxVolume>();
  box.size = size;
  box.tag = tag;
  box.isTrigger = trigger;
  box.layer = layer;
  return node;
}

Node& TestCourse::AddTile() {
  Node& tile = scene_.CreateNode("Tile", root_);
  tile.SetLocalPosition({0, 0, endZ_});
  AddFloors(tile);
  AddSides(tile);
  // Blocks stand at 6, 17, 28 and so on, ending short of the tile's last 6 units. Pieces lie up to
  // 4 from their block's centre, so centres in neighbouring blocks stay at least 3 apart.
  for (float z = 6.0f; z < kTileLength - 6.0f; z += 11.0f) AddBlock(tile, z);
  AddPickups(tile);
  tiles_.push_back(&tile);
  endZ_ += kTileLength;
  return tile;
}

void TestCourse::RemoveFirstTile() {
  if (tiles_.empty()) return;
  Node* tile = tiles_.front();
  tiles_.pop_front();
  // Must come before the tile is destroyed: the test reads the hazard nodes, and PoseHazards would
  // otherwise follow pointers to nodes that are gone.
  std::erase_if(hazards_, [tile](const Hazard& h) { return h.node->IsDescendantOf(tile); });
  scene_.Destroy(*tile);
}

// Moving the tile nodes carries their children along. The hazards' rest positions are local to
// their blocks and stay right, and endZ_ moves too so that the next tile still joins the last.
void TestCourse::Shift(const Vec3& amount) {
  for (Node* tile : tiles_) tile->SetLocalPosition(tile->LocalPosition() + amount);
  endZ_ += amount.z;
}

// Each pose comes from t alone, not from the pose before, so the same t gives the same course.
// Sliding hazards swing up to 4 to either side of their rest position.
void TestCourse::PoseHazards(float t) {
  for (const Hazard& hazard : hazards_) {
    if (hazard.spins) {
      hazard.node->SetLocalRotation(Quat::Euler(0, 90.0f * t, 0));
    } else {
      const float across = 4.0f * static_cast<float>(trig::Sin(1.7 * t));
      hazard.node->SetLocalPosition(hazard.restPosition + Vec3{across, 0, 0});
    }
  }
}

void TestCourse::PullCoins(float x, float y, float maxStep) {
  for (BoxVolume* volume : root_->GetComponentsInChildren<BoxVolume>()) {
    if (volume->tag != "P_Coin" || !volume->IsQueryable()) continue;
    // The tagged volume sits on a child named Collider, so its parent is moved and the coin goes
    // as a whole.
    Node& coin = *volume->GetNode().Parent();
    const Vec3 p = coin.WorldPosition();
    if (p.z < -4.0f || p.z > 4.0f) continue;
    Vec3 next = p;
    // The two axes step separately. With x = 0, y = 0 and a step of 0.5, a coin at (3, 1) goes to
    // (2.5, 1), as its target height is y + 1.
    next.x = MoveTowards(p.x, x, maxStep);
    next.y = MoveTowards(p.y, y + 1.0f, maxStep);
    coin.SetWorldPosition(next);
  }
}

void TestCourse::AddFloors(Node& tile) {
  // Three slabs; sometimes the middle one is missing (a gap to ollie over).
  const bool gap = random_.Range(4) == 0;
  for (int i = 0; i < 3; ++i) {
    if (gap && i == 1) continue;
    // Slab centres lie at one, three and five sixths of the tile. A centre at -0.5 with height 1
    // puts the top at 0, the level the obstacles stand on.
    AddBox(tile, "Floor", {0, -0.5f, kTileLength / 6.0f + i * kTileLength / 3.0f}, {2 * kHalfWidth, 1, kTileLength / 3.0f},
           "Floor");
  }
}

void TestCourse::AddSides(Node& tile) {
  for (const float side : {-1.0f, 1.0f}) {
    if (random_.Range(3) == 0) {
      // A quarter pipe: its curve as a solid and the entry trigger the skater rides in through.
      AddBox(tile, "QuarterPipe", {side * (kHalfWidth + 2.0f), 2.0f, kTileLength / 2}, {4, 4, kTileLength}, "Floor");
      AddBox(tile, "QuarterPipeEntry", {side * (kHalfWidth - 0.5f), 2.0f, kTileLength / 2}, {1, 4, kTileLength},
             "T_Quarter_Pipe", {}, true);
    } else {
      // The wall's inner face lies at kHalfWidth, as the quarter pipe's does, so both meet the
      // floor's edge. The pipe's entry trigger covers the last unit inside it.
      AddBox(tile, "SideWall", {side * (kHalfWidth + 0.5f), 3.0f, kTileLength / 2}, {1, 6, kTileLength}, "Obj_SideWall");
    }
  }
}

void TestCourse::AddBlock(Node& tile, float z) {
  Node& block = scene_.CreateNode("ObstacleBlock", &tile);
  block.SetLocalPosition({0, 0, z});
  // Gives 6 to 9 pieces. They are placed without regard to each other and may overlap.
  const int pieces = 6 + random_.Range(4);
  for (int i = 0; i < pieces; ++i) {
    const float x = random_.Range(-12.0f, 12.0f);
    const float dz = random_.Range(-4.0f, 4.0f);
    switch (random_.Range(6)) {
      case 0:
        AddBox(block, "Crate", {x, 1, dz}, {2, 2, 2}, "Crate", {0, random_.Range(0.0f, 45.0f), 0});
        break;
      case 1:
        AddBox(block, "Barrier", {x, 1, dz}, {6, 2, 0.5f}, "Barrier");
        break;
      case 2: {
        const float pitch = random_.Range(-25.0f, -12.0f);
        AddBox(block, "Ramp", {x, 1.2f, dz}, {5, 0.5f, 9}, "Obj_Ramp", {pitch, 0, 0});
        // Eight coins one unit apart, from dz - 4 to dz + 3, follow the ramp's length.
        AddCoinLine(block, {x, 4.5f, dz - 4}, 8, 0.6f);
        break;
      }
      case 3: {
        Node& rail = AddBox(block, "Rail", {x, 1.1f, dz}, {0.2f, 0.2f, 10}, "Obj_Rail",
                            {random_.Range(-10.0f, 0.0f), random_.Range(-8.0f, 8.0f), 0});
        scene_.CreateNode("GrindHighlight", rail.Parent()).SetActive(false);
        break;
      }
      case 4:
        AddBox(block, "JumpBox", {x, 0.5f, dz}, {3, 1, 3}, "Obj_Jump", {0, 45, 0});
        break;
      default: {
        Node& hazard = AddBox(block, "Hazard", {x, 1.5f, dz}, {3, 3, 1}, "Hazard");
        // The rest position is saved before PoseHazards moves the node; a sliding hazard swings
        // around it.
        hazards_.push_back({&hazard, hazard.LocalPosition(), random_.Range(2) == 0});
        break;
      }
    }
  }
  for (int line = 0; line < 3; ++line) AddCoinLine(block, {random_.Range(-12.0f, 12.0f), 1, -4}, 10, 0.0f);
}

void TestCourse::AddCoinLine(Node& parent, const Vec3& start, int count, float rise) {
  Node& group = scene_.CreateNode("_Coins_", &parent);
  for (int i = 0; i < count; ++i) {
    // An arc rises then falls; rise 0 is a straight line on the ground.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    // The product t * (1 - t) is 0 at both ends and largest in the middle. For 8 coins and a rise
    // of 0.6, the fourth and fifth reach about 1.18. A single coin has t = 0 and stays at the
    // start.
    const float height = rise * static_cast<float>(count) * t * (1.0f - t);
    Node& coin = scene_.CreateNode("Coin", &group);
    coin.SetLocalPosition(start + Vec3{0, height, static_cast<float>(i)});
    AddBox(coin, "Collider", {}, {1, 1, 0.3f}, "P_Coin", {}, true, kLayerPickup);
  }
}

void TestCourse::AddPickups(Node& tile) {
  static constexpr const char* kPowerups[] = {"P_CoinMagnet", "P_ScoreDouble", "P_Energy", "P_Shield",
                                              "P_SuperJump", "P_SuperCoin"};
  for (int i = 0; i < 2; ++i) {
    Node& holder = scene_.CreateNode("Powerup", &tile);
    holder.SetLocalPosition({random_.Range(-10.0f, 10.0f), 1.5f, random_.Range(5.0f, kTileLength - 5.0f)});
    // The draw must match the number of names in the table, six.
    AddBox(holder, "Collider", {}, {1.5f, 1.5f, 1.5f}, kPowerups[random_.Range(6)], {}, true, kLayerPickup);
  }
  if (random_.Range(2) == 0) {
    AddBox(tile, "Water", {random_.Range(-8.0f, 8.0f), -0.5f, kTileLength / 2}, {6, 1, 6}, "Obj_Water", {}, true);
  }
  // A trigger under the whole tile with its top at -11, well below the floor, so it lies beneath a
  // gap too.
  AddBox(tile, "LoseZone", {0, -12, kTileLength / 2}, {40, 2, kTileLength}, "Obj_Lose", {}, true);
}

}  // namespace gv
