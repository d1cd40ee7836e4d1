/*
 * The broadphase is held against brute force as the reference: one seeded scenario runs once with
 * each query path, writes every answer into a transcript, and the two transcripts must match line
 * by line. The comparison needs both runs to create nodes and draw random numbers in the same
 * order. Smaller tests cover the segment probe, a volume resized in place, and branches that gain
 * a volume late. These check fixed positions whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/engine/Engine.h"
#include "core/physics/PhysicsWorld.h"
#include "core/physics/TriggerListener.h"
#include "support/physics/TestCourse.h"

namespace gv {
namespace {

// Gives the bit pattern as a number, 1.0f as 1065353216, so the smallest rounding difference
// shows, as does the sign of a zero.
std::string Bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return std::to_string(u);
}

// Names a volume by its id, not its address, since addresses differ between two runs. The
// generation is part of the name so that ids with the same index stay distinct.
std::string Describe(const BoxVolume* volume) {
  return std::to_string(volume->Id().index) + "." + std::to_string(volume->Id().generation);
}

// Takes in volume, distance, normal and point, so two paths that find the same volume but compute
// the contact differently do not pass as equal.
std::string Describe(const PhysicsHit& hit) {
  return Describe(hit.volume) + "@" + Bits(hit.distance) + "n" + Bits(hit.normal.x) + "," + Bits(hit.normal.y) + "," +
         Bits(hit.normal.z) + "p" + Bits(hit.point.x) + "," + Bits(hit.point.y) + "," + Bits(hit.point.z);
}

/// Writes every trigger contact of its body into the transcript.
class ContactTranscript final : public ComponentOf<ContactTranscript>, public TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "ContactTranscript";
  // Borrowed from the transcript of RunScenario. It has to be set before the first fixed frame,
  // because the callbacks use it without a check.
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(BoxVolume& trigger) override { lines->push_back("enter " + Describe(&trigger)); }
  void OnTriggerStay(BoxVolume& trigger) override { lines->push_back("stay " + Describe(&trigger)); }
};

// Only the lines are compared between runs. The counters show that the scenario met enough volumes
// for the comparison to mean something.
struct Transcript {
  std::vector<std::string> lines;
  int hits = 0;      ///< hits of sweeps, casts and rays
  int overlaps = 0;  ///< volumes found by overlap queries
  int contacts = 0;  ///< trigger callbacks
};

/// A second of play on a stretch of course: tiles scroll, hazards move and turn, the magnet pulls
/// coins, a tile is replaced, one tile turns, a coin changes tile, volumes are switched off; every
/// step asks each kind of query from random places and runs the trigger pass. Everything the
/// world answers is written down, bit for bit.
Transcript RunScenario(QueryPath path) {
  EngineConfig config;
  // The same seed for both paths, because different random places would make the transcripts
  // incomparable.
  config.seed = 11;
  Engine engine(std::move(config));
  Scene& scene = engine.GetScene();
  PhysicsWorld& world = engine.AddSystem(std::make_unique<PhysicsWorld>(scene));
  // Chosen before any volume exists, so the whole run goes through one path.
  world.SetQueryPath(path);
  TestCourse course(scene, 5);
  for (int i = 0; i < 4; ++i) course.AddTile();

  Transcript t;
  std::vector<KinematicBody*> bodies;
  for (float x : {0.0f, -6.0f, 6.0f}) {
    Node& node = scene.CreateNode("Skater");
    node.SetLocalPosition({x, 0.05f, 0});
    BoxVolume& box = node.AddComponent<BoxVolume>();
    box.center = {0, 1.2f, 0};
    box.size = {1.2f, 2.4f, 1.2f};
    // A layer of their own lets the "solid" sweep below leave the bodies' volumes out by mask.
    box.layer = kLayerSkater;
    bodies.push_back(&node.AddComponent<KinematicBody>());
    node.AddComponent<ContactTranscript>().lines = &t.lines;
  }

  Random& random = Random::Shared();
  auto randomPoint = [&] {
    // Braced initialisers are evaluated from left to right, so x, y and z are drawn in a fixed
    // order.
    return Vec3{random.Range(-16.0f, 16.0f), random.Range(-1.0f, 7.0f), random.Range(-20.0f, 60.0f)};
  };
  auto randomDirection = [&] {
    const Vec3 d{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // A vector shorter than 0.01 is too close to zero to give a reliable direction, so forward
    // takes its place.
    return d.SqrLength() > 1e-4f ? d.Normalized() : Vec3::Forward();
  };
  const Vec3 axes[] = {Vec3::Right(), -Vec3::Right(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), -Vec3::Forward()};
  std::vector<PhysicsHit> hits;
  std::vector<BoxVolume*> found;
  // Writes a line even when nothing was hit. A miss on one path then appears as a differing line
  // and does not shift the lines after it.
  auto record = [&t](const std::string& what, const std::vector<PhysicsHit>& result) {
    std::string line = what;
    for (const PhysicsHit& hit : result) line.append(" ").append(Describe(hit));
    t.hits += static_cast<int>(result.size());
    t.lines.push_back(line);
  };
  auto recordFound = [&t](const std::string& what, const std::vector<BoxVolume*>& result) {
    std::string line = what;
    for (const BoxVolume* volume : result) line.append(" ").append(Describe(volume));
    t.overlaps += static_cast<int>(result.size());
    t.lines.push_back(line);
  };

  for (int step = 0; step < 60; ++step) {
    // The course changes first, then the bodies move, then the queries ask, and the trigger pass
    // comes last; queries thus meet changes made in the same step.
    course.Shift({0, 0, -0.9f});
    course.PoseHazards(static_cast<float>(step) / 60.0f);
    // The coins of one tile spin, as the game's pickups do.
    for (BoxVolume* volume : course.Tiles()[1]->GetComponentsInChildren<BoxVolume>()) {
      if (volume->tag == "P_Coin") volume->GetNode().Parent()->SetLocalRotation(Quat::Euler(0, 13.0f * step, 0));
    }
    // Happens in steps 5, 15 and so on up to 55, six times in all.
    if (step % 10 == 5) course.PullCoins(0, 0, 0.4f);
    if (step == 20) {
      // Tiles are looked up through Tiles() at each use, so no pointer to the removed tile is
      // carried over this step.
      course.RemoveFirstTile();
      course.AddTile();
    }
    // Two degrees take the tile's boxes off the world axes, so their world bounds become larger
    // than the boxes themselves.
    if (step == 30) course.Tiles()[1]->SetLocalRotation(Quat::Euler(0, 2, 0));
    if (step == 35) {
      Node* coin = course.Tiles()[0]->GetComponentsInChildren<BoxVolume>().back()->GetNode().Parent();
      // The coin leaves its tile but keeps its place in the world, as the true asks; from now on
      // it must follow its new tile.
      coin->SetParent(course.Tiles()[2], true);
    }
    if (step == 40) {
      // Volumes drop out in two ways here: a whole branch is made inactive, and below single rail
      // volumes are disabled while their nodes stay active.
      course.Tiles()[1]->Child(3)->SetActive(false);
      for (BoxVolume* volume : course.Tiles()[2]->GetComponentsInChildren<BoxVolume>()) {
        if (volume->tag == "Obj_Rail") volume->SetEnabled(false);
      }
    }
    for (KinematicBody* body : bodies) {
      body->SetPosition({random.Range(-12.0f, 12.0f), random.Range(0.0f, 4.0f), random.Range(-1.0f, 1.0f)});
    }

    for (int q = 0; q < 4; ++q) {
      // With three bodies and four rounds the first body gets two turns in each step.
      const KinematicBody& body = *bodies[q % bodies.size()];
      // How the random arguments of one call are ordered is left to the compiler, but both runs go
      // through this same code and so draw alike.
      world.SweepBody(body, axes[random.Range(6)], random.Range(0.01f, 12.0f), hits);
      record("sweep", hits);
      // The same kind of sweep, now without the skater layer and without triggers, so both filters
      // are compared as well.
      world.SweepBody(body, axes[random.Range(6)], random.Range(0.01f, 12.0f), hits, ~LayerBit(kLayerSkater),
                      TriggerQuery::Ignore);
      record("solid", hits);
      world.BoxCastAll(randomPoint(), {0.6f, 0.1f, 0.6f}, Quat::Euler(0, random.Range(0.0f, 90.0f), 0),
                       randomDirection(), random.Range(1.0f, 40.0f), hits);
      record("cast", hits);
      world.RaycastAll(randomPoint(), randomDirection(), random.Range(1.0f, 40.0f), hits);
      record("rays", hits);
      PhysicsHit first;
      // A single hit goes into a list of none or one, so it can be recorded like the other
      // queries.
      std::vector<PhysicsHit> one;
      if (world.Raycast(randomPoint(), randomDirection(), random.Range(1.0f, 40.0f), first, LayerBit(kLayerDefault))) {
        one.push_back(first);
      }
      record("ray", one);
      const Vec3 top = randomPoint();
      world.OverlapCapsule(top + Vec3{0, 15, 0}, top - Vec3{0, 10, 0}, random.Range(0.2f, 2.5f), found);
      recordFound("capsule", found);
      world.OverlapBox(randomPoint(), {random.Range(0.2f, 4.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 4.0f)},
                       Quat::Euler(random.Range(0.0f, 30.0f), random.Range(0.0f, 90.0f), 0), found);
      recordFound("box", found);
    }
    // The frame writes lines only through the bodies' ContactTranscript components, so the growth
    // of the transcript is the number of contacts.
    const size_t before = t.lines.size();
    engine.RunFixedFrames(1.0 / 60.0);
    t.contacts += static_cast<int>(t.lines.size() - before);
  }

  // Equal answers would not reveal volumes filed one by one, so the frame is asked for directly,
  // and only on the path that has one.
  if (path == QueryPath::Broadphase) {
    // The tiles carry their volumes: a shift moves a frame, not every volume in it.
    const BoxVolume* floor = course.Tiles()[2]->GetComponentInChildren<BoxVolume>();
    EXPECT_EQ(world.GetBroadphase().FrameNodeOf(*floor), course.Tiles()[2]);
  }
  return t;
}

// A segment meets a box when the stretches it spends between the x, y and z faces share a point
// within its length; touching counts. A reach grows the box on each side.
TEST(BroadphaseTest, ASegmentMeetsABoxWhereItsSlabsOverlapSurfacesIncluded) {
  // The unit box [0, 1]³, and a box of reach 0.5 swept along the segment where one is given.
  const Aabb box{{0, 0, 0}, {1, 1, 1}};
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float length;
    Vec3 reach;
    bool crosses;
  };
  const Vec3 diagonal = Vec3{1, 1, 0}.Normalized();
  // With reach 0.5 the box ends at x = 1.5, so a path at 1.4 meets it and one at 1.6 does not. On
  // the diagonal from (0.6, -1.5) x passes 1 while y is still -1.1, a miss; from (-0.5, -1) the
  // path enters at (0.5, 0). The grazing row runs parallel to a face and exactly on it, where
  // dividing by the direction would mean 0/0.
  const Case cases[] = {
      {"straight through", {0.5f, 0.5f, -2}, Vec3::Forward(), 4, {}, true},
      {"stops short of the near face", {0.5f, 0.5f, -2}, Vec3::Forward(), 1.5f, {}, false},
      {"ends on the near face", {0.5f, 0.5f, -2}, Vec3::Forward(), 2, {}, true},
      {"starts past the far face", {0.5f, 0.5f, 2}, Vec3::Forward(), 4, {}, false},
      {"starts inside", {0.5f, 0.5f, 0.5f}, Vec3{0, 0, -1}, 0.1f, {}, true},
      {"backwards through", {0.5f, 0.5f, 3}, Vec3{0, 0, -1}, 4, {}, true},
      {"grazes along the top face", {0.5f, 1, -2}, Vec3::Forward(), 4, {}, true},
      {"passes just over the top", {0.5f, 1.01f, -2}, Vec3::Forward(), 4, {}, false},
      {"passes beside, then reaches it", {1.4f, 0.5f, -2}, Vec3::Forward(), 4, {0.5f, 0.5f, 0.5f}, true},
      {"passes beside, out of reach", {1.6f, 0.5f, -2}, Vec3::Forward(), 4, {0.5f, 0.5f, 0.5f}, false},
      {"misses round a corner", {0.6f, -1.5f, 0.5f}, diagonal, 4, {}, false},
      {"cuts across a corner", {-0.5f, -1, 0.5f}, diagonal, 4, {}, true},
  };
  for (const Case& c : cases) {
    const SegmentProbe probe(c.origin, c.direction, c.length);
    EXPECT_EQ(probe.CrossesGrown(box, c.reach), c.crosses) << c.name;
    // Growing the box beforehand has to give the same answer as handing the reach to the probe.
    EXPECT_EQ(probe.Crosses(box.Expanded(c.reach)), c.crosses) << c.name;
  }
}

TEST(BroadphaseTest, AnswersExactlyAsTheBruteForceWhileTheCourseScrollsAndChanges) {
  const Transcript broad = RunScenario(QueryPath::Broadphase);
  const Transcript brute = RunScenario(QueryPath::BruteForce);
  // The scenario really meets things, or the comparison would prove nothing.
  EXPECT_GT(brute.hits, 500);
  EXPECT_GT(brute.overlaps, 300);
  EXPECT_GT(brute.contacts, 20);
  // Equal counts are required first, since the loop reads both lists by the same index.
  ASSERT_EQ(broad.lines.size(), brute.lines.size());
  for (size_t i = 0; i < brute.lines.size(); ++i) {
    // Stops at the first difference, as one wrong answer may be followed by many more.
    ASSERT_EQ(broad.lines[i], brute.lines[i]) << "first difference at line " << i;
  }
}

TEST(BroadphaseTest, AVolumeResizedInPlaceIsFoundOnceTheWorldIsTold) {
  Engine engine;
  PhysicsWorld& world = engine.AddSystem(std::make_unique<PhysicsWorld>(engine.GetScene()));
  Node& node = engine.GetScene().CreateNode("Gate");
  node.SetLocalPosition({0, 0, 10});
  BoxVolume& gate = node.AddComponent<BoxVolume>();
  PhysicsHit hit;
  // This miss also makes the world answer once with the old size, so the later hit depends on the
  // change being taken in.
  EXPECT_FALSE(world.Raycast({3, 0, 0}, Vec3::Forward(), 20, hit));
  gate.size = {8, 1, 1};
  // size is a plain field and its assignment tells nobody, so the world has to be told. The gate
  // then spans x from -4 to 4, and its near face lies at z = 9.5.
  world.VolumeChanged(gate);
  ASSERT_TRUE(world.Raycast({3, 0, 0}, Vec3::Forward(), 20, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-5);
}

// Moves of nodes without volumes are not followed; these are the ways such a branch may come to
// carry one, each checked where the volume really is afterwards.
TEST(BroadphaseTest, ABranchThatComesToCarryAVolumeIsFollowedFromThenOn) {
  struct Case {
    const char* name;
    bool emptiedFrame;  ///< the carrier once moved many volumes (a frame) and lost them all
  };
  for (const Case c : {Case{"a bare carrier", false}, Case{"an emptied frame", true}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Scene& scene = engine.GetScene();
    PhysicsWorld& world = engine.AddSystem(std::make_unique<PhysicsWorld>(scene));
    Node& street = scene.CreateNode("Street");
    Node& carrier = scene.CreateNode("Carrier", &street);
    PhysicsHit hit;
    if (c.emptiedFrame) {
      // Ten volumes under one carrier make it a frame; destroying them afterwards leaves the
      // carrier with nothing to carry.
      std::vector<Node*> crates;
      for (int i = 0; i < 10; ++i) {
        crates.push_back(&scene.CreateNode("Crate", &carrier));
        crates.back()->SetLocalPosition({0, 0, 2.0f * static_cast<float>(i)});
        crates.back()->AddComponent<BoxVolume>();
      }
      carrier.SetLocalPosition({0, 0, 1});
      world.Raycast({0, 0, -5}, Vec3::Forward(), 40, hit);  // files the crates under the carrier
      for (Node* crate : crates) scene.Destroy(*crate);
    }
    // Moves the branch while it holds no volume, so whatever the world knew of the carrier's place
    // may be outdated when the coin arrives.
    street.SetLocalPosition({30, 0, 0});
    Node& coin = scene.CreateNode("Coin");
    coin.SetLocalPosition({30, 0, 0});
    coin.AddComponent<BoxVolume>();
    // Lets the world take in the coin as a root node of its own before it changes parent.
    world.Raycast({0, 0, -5}, Vec3::Forward(), 40, hit);
    // The coin stays at (30, 0, 0) in the world, whatever the offset of the carrier.
    coin.SetParent(&carrier, true);
    ASSERT_TRUE(world.Raycast({30, 0, -5}, Vec3::Forward(), 40, hit));
    // The move is made two levels above the coin and must still reach it.
    street.SetLocalPosition({5, 0, 0});
    ASSERT_TRUE(world.Raycast({5, 0, -5}, Vec3::Forward(), 40, hit));
    // The coin moved from x = 30 to 5 and kept z = 0, so its near face at -0.5 lies 4.5 from the
    // ray's start at -5. In the second case this also holds with the carrier shifted by 1 in z.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5);
    // Nothing may be left behind at the old place.
    EXPECT_FALSE(world.Raycast({30, 0, -5}, Vec3::Forward(), 40, hit));
  }
}

}  // namespace
}  // namespace gv
