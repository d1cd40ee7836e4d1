/*
 * Checks where the bones end up: sampling between keys, blending two states, cutting a blend
 * short, and bones that a model lacks. Each test registers its clips first, then makes a model
 * whose controller names them, steps the animator and reads the Deck bone. Most tests call Update
 * directly in steps of 0.125 s, while the last one lets the engine's fixed frames drive the
 * animators. The first update of an animator only enters its state at time 0, so n updates play n
 * - 1 steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/animation/AnimationTestFixture.h"

namespace gv::testing {
namespace {

class AnimationPoseTest : public AnimationTest {
 protected:
  // Must come before the MakeModel call that uses the clip, because clip names are looked up while
  // the controller is read.
  void Clip(std::string_view name, std::string_view json) { system.Library().AddClipFromText(name, json); }
  /// A clip that holds the deck at one placement.
  void HoldClip(std::string_view name, std::string_view position, std::string_view rotation = "[0, 0, 0, 0]") {
    // Both strings are whole keys, time first: "[0, 10, 0, 0]" places the deck at x = 10 from time
    // 0. Rotation keys are angles in degrees. With a single key the value stays the same however
    // long the state plays.
    Clip(name, R"({"curves": [{"path": "Deck", "position": [)" + std::string(position) + R"(], "rotation": [)" +
                   std::string(rotation) + "]}]}");
  }
  // Dereferences the result of Find, so the model must have been made with a "Deck" bone.
  static Node& Deck(Animator& animator) { return *animator.GetNode().Find("Deck"); }
};

// Compares each component with some slack, since blended and rotated vectors carry rounding
// errors.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(AnimationPoseTest, ClipsInterpolateBetweenKeysAndLoopOrHoldTheEnd) {
  Clip("slide", R"({"curves": [{"path": "Deck", "position": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 1, 2, 0]]}]})");
  // The clip lasts 1 s. Six updates reach 0.75 s, half way through the second stretch, so y is 1.
  // Twelve reach 1.5 s: held at the last key without a loop. Looping, ten reach 1.25 s and wrap to
  // 0.25 s, and eight land exactly on the end, which already counts as the start of the next
  // round.
  struct Case {
    bool loop;
    int updates;  // after the entering one, kStep each
    Vec3 expected;
  } cases[] = {{false, 2, {0.5f, 0, 0}}, {false, 6, {1, 1, 0}}, {false, 12, {1, 2, 0}},
               {true, 6, {1, 1, 0}},     {true, 10, {0.5f, 0, 0}}, {true, 8, {0, 0, 0}}};
  for (const Case& c : cases) {
    Animator& animator = MakeModel(std::string(R"({"states": [{"name": "Slide", "clip": "slide", "loop": )") +
                                   (c.loop ? "true" : "false") + "}]}");
    Step(animator, 1 + c.updates);
    ExpectNear(Deck(animator).LocalPosition(), c.expected, c.loop ? "looping" : "held");
  }
}

TEST_F(AnimationPoseTest, RotationKeysFollowTheAuthoredTurnAndUnanimatedChannelsKeepTheRestPose) {
  Clip("kickflip", R"({"curves": [{"path": "Deck", "rotation": [[0, 0, 0, 0], [1, 0, 0, 360]]}]})");
  Animator& animator = MakeModel(R"({"states": [{"name": "Flip", "clip": "kickflip"}]})");
  // Set before the first step; the clip has no position or scale keys, so both values must come
  // through to the end unchanged.
  Deck(animator).SetLocalPosition({0, 0.1f, 0});
  Deck(animator).SetLocalScale({2, 2, 2});

  Step(animator, 3);  // a quarter turn
  ExpectNear(Deck(animator).LocalRotation().Rotate(Vec3::Right()), Vec3::Up(), "quarter");
  Step(animator, 2);  // half way: upside down, not a standstill between equal end keys
  ExpectNear(Deck(animator).LocalRotation().Rotate(Vec3::Right()), -Vec3::Right(), "half");
  Step(animator, 2);
  ExpectNear(Deck(animator).LocalRotation().Rotate(Vec3::Right()), -Vec3::Up(), "three quarters");
  EXPECT_EQ(Deck(animator).LocalPosition(), Vec3(0, 0.1f, 0));
  EXPECT_EQ(Deck(animator).LocalScale(), Vec3(2, 2, 2));
}

TEST_F(AnimationPoseTest, ACrossfadeBlendsTheTwoStatesBoneByBone) {
  HoldClip("left", "[0, 0, 0, 0]");
  HoldClip("right", "[0, 10, 0, 0]", "[0, 0, 90, 0]");
  Animator& animator = MakeModel(R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [
    {"name": "Left", "clip": "left", "transitions": [{"to": "Right", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]},
    {"name": "Right", "clip": "right"}]})");
  Step(animator);
  animator.SetTrigger("Go");
  Step(animator);
  EXPECT_TRUE(animator.IsInTransition());
  // The step that takes the transition starts the blend at weight 0; it moves on from the next
  // step.
  EXPECT_EQ(Deck(animator).LocalPosition(), Vec3(0, 0, 0)) << "the blend starts from the outgoing pose";

  Step(animator, 2);
  // Two steps are 0.25 s of the 0.5 s blend, so x is half of 10 and the turn half of 90 degrees.
  ExpectNear(Deck(animator).LocalPosition(), {5, 0, 0}, "half way");
  EXPECT_NEAR(Angle(Deck(animator).LocalRotation(), Quat::Identity()), 45.0f, 0.01f);

  Step(animator, 2);
  EXPECT_FALSE(animator.IsInTransition());
  ExpectNear(Deck(animator).LocalPosition(), {10, 0, 0}, "done");
  ExpectNear(Deck(animator).LocalRotation().Rotate(Vec3::Forward()), Vec3::Right(), "turned a quarter");
}

TEST_F(AnimationPoseTest, AnInterruptingTransitionBlendsOnFromThePoseItCutShort) {
  HoldClip("a", "[0, 0, 0, 0]");
  HoldClip("b", "[0, 10, 0, 0]");
  HoldClip("c", "[0, 20, 0, 0]");
  Animator& animator = MakeModel(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Cut", "type": "trigger"}, {"name": "Late", "type": "trigger"}],
    "states": [{"name": "A", "clip": "a", "behaviours": [{"type": "Probe"}],
                "transitions": [{"to": "B", "duration": 1, "conditions": [{"parameter": "Go"}]}]},
               {"name": "B", "clip": "b", "behaviours": [{"type": "Probe"}]},
               {"name": "C", "clip": "c"}, {"name": "D"}],
    "anyState": [{"to": "D", "conditions": [{"parameter": "Late"}]},
                 {"to": "C", "duration": 0.5, "canInterrupt": true, "conditions": [{"parameter": "Cut"}]}]})");
  Step(animator);
  animator.SetTrigger("Go");
  // The first of these takes the transition and the other four cover 0.5 s of the 1 s blend.
  Step(animator, 5);
  ExpectNear(Deck(animator).LocalPosition(), {5, 0, 0}, "half way to B");

  animator.SetTrigger("Late");  // cannot interrupt: waits for the blend to end
  animator.SetTrigger("Cut");
  // Drops the enters and updates so far, leaving only what the cutting step reports.
  calls.clear();
  Step(animator);
  EXPECT_EQ(StateOf(animator), "C");
  // A has played since the step that took Go, one step longer than B, hence 0.75 against 0.625. A
  // state that stops gets its exit in place of that step's update.
  const std::vector<ProbeCall> exits = {{"exit", "A", 0.75f, 1.0f}, {"exit", "B", 0.625f, 1.0f}};
  EXPECT_EQ(calls, exits) << "both states of the cut blend stop playing";
  // The pose is frozen where the cut found it; one more step of the old blend would have given
  // 6.25.
  ExpectNear(Deck(animator).LocalPosition(), {5, 0, 0}, "held");
  Step(animator);
  // The new blend runs from the frozen 5 to 20 over four steps: 5 + 15 / 4 = 8.75.
  ExpectNear(Deck(animator).LocalPosition(), {8.75f, 0, 0}, "a quarter from the held pose to C");
  Step(animator, 2);
  ExpectNear(Deck(animator).LocalPosition(), {16.25f, 0, 0}, "three quarters");
  // Late is listed ahead of Cut but lacks canInterrupt, so it was passed over, and its trigger
  // stays set meanwhile.
  EXPECT_TRUE(animator.GetBool("Late"));
  Step(animator);  // the blend ends, and the waiting transition is taken
  EXPECT_EQ(StateOf(animator), "D");
  EXPECT_FALSE(animator.GetBool("Late"));
}

TEST_F(AnimationPoseTest, BonesAModelLacksAreLoggedOncePerModelAndSkipped) {
  Clip("wag", R"({"curves": [{"path": "Tail", "position": [[0, 0, 1, 0]]}, {"path": "Deck", "position": [[0, 3, 0, 0]]}]})");
  const char* controller = R"({"states": [{"name": "Wag", "clip": "wag"}]})";
  Animator& first = MakeModel(controller, {"Deck"}, "Board");
  Animator& second = MakeModel(controller, {"Deck"}, "Board");
  // Has the same bones as the others but another model name, which earns it a report of its own.
  Animator& other = MakeModel(controller, {"Deck"}, "Cruiser");
  // Each MakeModel reads the controller anew; share one so the report is per controller.
  second.SetController(first.Controller());
  other.SetController(first.Controller());
  for (Animator* animator : {&first, &second, &other}) Step(*animator, 2);

  EXPECT_EQ(Deck(second).LocalPosition(), Vec3(3, 0, 0)) << "the bones that exist still move";
  // Three animators lack the bone, but the two named "Board" share one line.
  EXPECT_EQ(DevLog::Count(), 2u);
  EXPECT_TRUE(DevLog::Contains("animation/test.json: bone \"Tail\" not found under model \"Board\"; its curves are skipped"));
  EXPECT_TRUE(DevLog::Contains("under model \"Cruiser\""));
}

TEST_F(AnimationPoseTest, TheSystemDrivesAnimatorsOnTheFixedStepAndLeavesDisabledOnesAlone) {
  // Height equals time along this clip, so the deck's y can be checked directly against seconds
  // played.
  Clip("rise", R"({"curves": [{"path": "Deck", "position": [[0, 0, 0, 0], [10, 0, 10, 0]]}]})");
  const char* controller = R"({"states": [{"name": "Rise", "clip": "rise"}]})";
  Animator& normal = MakeModel(controller);
  Animator& slow = MakeModel(controller);
  Animator& ragdoll = MakeModel(controller);
  Animator& hidden = MakeModel(controller);
  slow.SetPlaybackSpeed(0.5f);
  hidden.GetNode().SetActive(false);

  ASSERT_EQ(AnimationSystem::Shared(), &system);
  engine.RunFixedFrames(1.0);  // 60 steps: one enters, 59 advance
  const float advanced = 59 * engine.GetTime().FixedDeltaTime();
  EXPECT_NEAR(normal.CurrentStateInfo().time, advanced, 1e-4f);
  EXPECT_NEAR(slow.CurrentStateInfo().time, advanced * 0.5f, 1e-4f);
  EXPECT_NEAR(Deck(normal).LocalPosition().y, advanced, 1e-3f);
  // -1 means that no state has been entered: an inactive node's animator does not even start.
  EXPECT_EQ(hidden.CurrentStateInfo().index, -1);

  // A rag doll switches its animator off and moves the bones itself.
  ragdoll.SetEnabled(false);
  Deck(ragdoll).SetLocalPosition({4, -1, 2});
  // Disabling keeps the state and its time, which lets the animator resume from here later.
  const float frozenTime = ragdoll.CurrentStateInfo().time;
  engine.RunFixedFrames(0.5);
  EXPECT_EQ(Deck(ragdoll).LocalPosition(), Vec3(4, -1, 2));
  EXPECT_FLOAT_EQ(ragdoll.CurrentStateInfo().time, frozenTime);

  ragdoll.SetEnabled(true);
  engine.RunFixedFrames(1.0 / 60.0);
  EXPECT_NEAR(Deck(ragdoll).LocalPosition().x, 0.0f, 1e-6f) << "back under animation control";
  // The half second spent disabled is not caught up: one step is added to the frozen time.
  EXPECT_NEAR(Deck(ragdoll).LocalPosition().y, frozenTime + engine.GetTime().FixedDeltaTime(), 1e-3f);

  // The reference normal must not be used after this line.
  engine.GetScene().Destroy(normal.GetNode());
  engine.RunFixedFrames(0.1);  // a destroyed animator is dropped, not touched
  EXPECT_EQ(DevLog::Count(), 0u);
}

}  // namespace
}  // namespace gv::testing
