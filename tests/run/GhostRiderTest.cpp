#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "core/graphics/MeshRenderer.h"
#include "core/physics/BoxVolume.h"
#include "run/ghost/GhostRider.h"
#include "run/ghost/GhostTrack.h"
#include "tests/run/RunFixture.h"

namespace gv {
namespace {

class GhostRiderTest : public test::RunFixture {
 protected:
  static constexpr int kRideSteps = 40 * 60;

  /// A ride on the shipped course with the same steering, jumps and tricks every time, noted
  /// step by step as the run sees it (where the skater is, what it scored, the course and the
  /// rivals around it). With `ghost`, the ghost rides that track beside the skater; `record`
  /// notes the ride as a ghost track.
  std::string Ride(const GhostTrack* ghost, GhostTrack* record) {
    StartEngine(3, "");
    Load();
    run->StartGame();
    if (ghost != nullptr) GhostRider::Shared().Ride(*ghost, *skater);
    std::ostringstream trace;
    trace.precision(9);
    for (int step = 0; step < kRideSteps; ++step) {
      run->UpdateHorizontalInputNormalized((step / 50) % 3 == 0 ? -0.6f : ((step / 50) % 3 == 1 ? 0.7f : 0.0f));
      if (step % 70 == 0) run->MovePlayerUp();
      if (step % 70 == 20) run->PerformGrabTrick(Player::TrickDirection::Up);
      Steps(1);
      const Vec3 at = skater->Position();
      trace << at.x << ' ' << at.y << ' ' << at.z << ' ' << skater->points.distanceTraveled << ' '
            << skater->points.score << ' ' << skater->coins << ' ' << skater->HasLost() << ' '
            << course->activeTiles.size() << ' ' << run->Spawner().Rivals().size() << '\n';
      if (record != nullptr) record->Add(*skater, skater->points.distanceTraveled);
      if (ghost != nullptr) CheckGhostBesideTheSkater();
    }
    return trace.str();
  }

  /// The ghost rides the skater's own earlier run: it must be exactly where the skater is.
  void CheckGhostBesideTheSkater() {
    const Node* ghost = GhostRider::Shared().GhostNode();
    ASSERT_NE(ghost, nullptr);
    const Vec3 at = ghost->WorldPosition();
    const Vec3 skaterAt = skater->Position();
    ASSERT_FLOAT_EQ(at.x, skaterAt.x) << "step " << GhostRider::Shared().StepsRidden();
    ASSERT_FLOAT_EQ(at.y, skaterAt.y) << "step " << GhostRider::Shared().StepsRidden();
    ASSERT_NEAR(at.z, 0.0f, 1e-3f) << "step " << GhostRider::Shared().StepsRidden();
  }
};

// The ghost rides in step with the skater and is only a look: the same ride with its ghost on top
// of the skater (its own earlier run) leaves everything the run does unchanged, step for step.
TEST_F(GhostRiderTest, TheGhostRidesInStepAndNeverTouchesTheSkatersRun) {
  GhostTrack track;
  const std::string alone = Ride(nullptr, &track);
  ASSERT_EQ(track.Size(), static_cast<size_t>(kRideSteps));
  const std::string withGhost = Ride(&track, nullptr);
  EXPECT_EQ(alone, withGhost);

  const Node* ghost = GhostRider::Shared().GhostNode();
  ASSERT_NE(ghost, nullptr);
  const auto drawers = ghost->GetComponentsInChildren<MeshRenderer>(true);
  EXPECT_FALSE(drawers.empty()) << "the ghost shows the skater's look";
  for (const MeshRenderer* drawer : drawers) {
    EXPECT_TRUE(drawer->material.transparent);
    EXPECT_FLOAT_EQ(drawer->material.color.a, GhostRider::kOpacity);
  }
  for (const BoxVolume* volume : ghost->GetComponentsInChildren<BoxVolume>(true)) EXPECT_FALSE(volume->IsQueryable());

  GhostRider::Shared().Stop();
  EXPECT_EQ(GhostRider::Shared().GhostNode(), nullptr);
}

// A track that ran out leaves the ghost where its run ended; an empty one shows no ghost.
TEST_F(GhostRiderTest, AShortTrackStopsAtItsEndAndAnEmptyOneShowsNothing) {
  Load();
  run->StartGame();
  GhostTrack empty;
  GhostRider::Shared().Ride(empty, *skater);
  EXPECT_FALSE(GhostRider::Shared().IsRiding());

  GhostTrack shortRide;
  shortRide.Add(GhostStep{0.0f, 1.0f, 0.0f, 0});
  shortRide.Add(GhostStep{3.0f, 2.0f, 0.5f, GhostStep::kMidair});
  GhostRider::Shared().Ride(shortRide, *skater);
  Steps(120);
  const Node* ghost = GhostRider::Shared().GhostNode();
  ASSERT_NE(ghost, nullptr);
  EXPECT_FLOAT_EQ(ghost->WorldPosition().x, 2.0f);
  EXPECT_NEAR(ghost->WorldPosition().z, 3.0f - skater->points.distanceTraveled, 1e-3f)
      << "the ghost stays where its run ended while the course moves on";
  EXPECT_LT(ghost->WorldPosition().z, -5.0f);
}

// A stored track reads back to the millimetre; bytes that are not a whole track are refused.
TEST(GhostTrackTest, ATrackReadsBackAsStoredAndDamagedBytesAreRefused) {
  GhostTrack track;
  for (int i = 0; i < 900; ++i) {
    const float t = static_cast<float>(i) / 60.0f;
    track.Add(GhostStep{t * 28.5f, (i / 40) % 2 == 0 ? -2.25f : 3.125f, (i % 70) < 30 ? 0.05f : 1.75f,
                        static_cast<uint8_t>((i % 70) < 30 ? 0 : GhostStep::kMidair | GhostStep::kGrab)});
  }
  const std::vector<uint8_t> bytes = track.Encode();
  EXPECT_LT(bytes.size(), track.Size() * 4) << "a few bytes a step at most";
  std::string error;
  const std::optional<GhostTrack> read = GhostTrack::Decode(bytes, error);
  ASSERT_TRUE(read.has_value()) << error;
  ASSERT_EQ(read->Size(), track.Size());
  for (size_t i = 0; i < track.Size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(read->At(i)->distance, track.At(i)->distance, 0.0006f);
    EXPECT_NEAR(read->At(i)->x, track.At(i)->x, 0.0006f);
    EXPECT_NEAR(read->At(i)->y, track.At(i)->y, 0.0006f);
    EXPECT_EQ(read->At(i)->pose, track.At(i)->pose);
  }

  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
  std::vector<uint8_t> flipped = bytes;
  flipped[flipped.size() / 2] ^= 0x5a;
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  std::vector<uint8_t> notATrack{'G', 'V', 'R', 'P', 1, 2, 3};
  for (const std::vector<uint8_t>* damaged : {&cut, &flipped, &longer, &notATrack}) {
    error.clear();
    const std::optional<GhostTrack> refused = GhostTrack::Decode(*damaged, error);
    // A flipped byte may still decompress to steps of the right count; what it must never do is
    // read as the track it was.
    if (refused && damaged == &flipped) {
      EXPECT_NE(refused->Encode(), bytes);
      continue;
    }
    EXPECT_FALSE(refused.has_value());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace gv
