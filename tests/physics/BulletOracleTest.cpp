#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/Narrowphase.h"
#include "core/physics/PhysicsWorld.h"
#include "support/physics/BulletMirror.h"

namespace gv {
namespace {

/// Bullet's convex casts stop within its own tolerance of the surface; ours are exact.
constexpr float kDistanceTolerance = 1e-3f;

/// Random boxes in a 24-unit cube, half of them turned every which way, and the same boxes in
/// Bullet: as box shapes for sweeps, as triangles for rays (see BulletMirror::Shapes). Rays and sweeps start outside every box (Bullet does not report what a cast starts in).
class BulletOracleTest : public ::testing::Test {
 protected:
  BulletOracleTest() : world(engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()))) {}

  void BuildScene(int count, BulletMirror::Shapes shapes) {
    Random& random = Random::Shared();
    for (int i = 0; i < count; ++i) {
      Node& node = engine.GetScene().CreateNode("Box" + std::to_string(i));
      const Vec3 euler = random.Range(2) == 0 ? Vec3{} : RandomEuler();
      node.SetLocalPlacement(RandomPoint(12.0f), Quat::Euler(euler), Vec3::One());
      BoxVolume& box = node.AddComponent<BoxVolume>();
      box.size = {random.Range(0.2f, 5.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 5.0f)};
      boxes.push_back(&box);
    }
    mirror = std::make_unique<BulletMirror>(boxes, shapes);
  }

  static Vec3 RandomPoint(float reach) {
    Random& r = Random::Shared();
    return {r.Range(-reach, reach), r.Range(-reach, reach), r.Range(-reach, reach)};
  }
  static Vec3 RandomEuler() {
    Random& r = Random::Shared();
    return {r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f)};
  }
  /// Toward a random point of the crowded middle, so that most casts meet something.
  static Vec3 Aim(const Vec3& from) {
    for (;;) {
      const Vec3 d = RandomPoint(8.0f) - from;
      if (d.SqrLength() > 0.01f) return d.Normalized();
    }
  }

  bool InsideAny(const Vec3& p) const {
    return std::any_of(boxes.begin(), boxes.end(), [&p](const BoxVolume* b) {
      const OrientedBox box = b->WorldBox();
      const Vec3 local = box.ToLocal(p);
      return std::fabs(local.x) <= box.halfExtents.x && std::fabs(local.y) <= box.halfExtents.y &&
             std::fabs(local.z) <= box.halfExtents.z;
    });
  }
  bool OverlapsAny(const OrientedBox& moving) const {
    return std::any_of(boxes.begin(), boxes.end(), [&moving](const BoxVolume* b) {
      return narrowphase::SweepBox(moving, Vec3::Up(), 0.0f, b->WorldBox()).has_value();
    });
  }

  /// Our hits against Bullet's nearest: the same volume (or, when two of ours are within the
  /// tolerance of each other, either of them) at the same distance. Returns whether Bullet hit.
  static bool Agree(const std::vector<PhysicsHit>& ours, const std::optional<BulletMirror::Hit>& theirs) {
    if (ours.empty() || !theirs) {
      EXPECT_EQ(ours.empty(), !theirs.has_value())
          << (ours.empty() ? "only Bullet hit, at " + std::to_string(theirs->distance)
                           : "only we hit, at " + std::to_string(ours[0].distance));
      return theirs.has_value();
    }
    EXPECT_NEAR(ours[0].distance, theirs->distance, kDistanceTolerance);
    bool sameVolume = false;
    for (const PhysicsHit& hit : ours) {
      if (hit.distance > ours[0].distance + 2 * kDistanceTolerance) break;
      sameVolume = sameVolume || hit.volume == theirs->volume;
    }
    EXPECT_TRUE(sameVolume) << "Bullet's first volume " << theirs->volume->GetNode().Name() << " at "
                            << theirs->distance << ", ours " << ours[0].volume->GetNode().Name() << " at "
                            << ours[0].distance;
    return true;
  }

  Engine engine;
  PhysicsWorld& world;
  std::vector<BoxVolume*> boxes;
  std::unique_ptr<BulletMirror> mirror;
};

TEST_F(BulletOracleTest, RaysMeetTheSameFirstVolumeAtTheSameDistance) {
  BuildScene(60, BulletMirror::Shapes::Meshes);
  int bulletHits = 0;
  int cases = 0;
  std::vector<PhysicsHit> hits;
  while (cases < 300) {
    const Vec3 origin = RandomPoint(14.0f);
    if (InsideAny(origin)) continue;
    const Vec3 direction = Aim(origin);
    SCOPED_TRACE("ray " + std::to_string(cases));
    world.RaycastAll(origin, direction, 30.0f, hits);
    bulletHits += Agree(hits, mirror->Raycast(origin, direction, 30.0f)) ? 1 : 0;
    ++cases;
  }
  EXPECT_GT(bulletHits, 100);  // most cases really meet something
}

TEST_F(BulletOracleTest, BoxSweepsMeetTheSameFirstVolumeAtTheSameDistance) {
  BuildScene(60, BulletMirror::Shapes::Boxes);
  Random& random = Random::Shared();
  int bulletHits = 0;
  int cases = 0;
  std::vector<PhysicsHit> hits;
  while (cases < 300) {
    const Vec3 half{random.Range(0.1f, 1.2f), random.Range(0.1f, 1.5f), random.Range(0.1f, 1.2f)};
    const Quat turn = random.Range(2) == 0 ? Quat::Identity() : Quat::Euler(RandomEuler());
    const OrientedBox moving = OrientedBox::Rotated(RandomPoint(14.0f), half, turn);
    if (OverlapsAny(moving)) continue;
    const Vec3 direction = Aim(moving.center);
    SCOPED_TRACE("sweep " + std::to_string(cases));
    world.BoxCastAll(moving.center, half, turn, direction, 25.0f, hits);
    bulletHits += Agree(hits, mirror->Sweep(moving, direction, 25.0f)) ? 1 : 0;
    ++cases;
  }
  EXPECT_GT(bulletHits, 100);
}

}  // namespace
}  // namespace gv
