/*
 * Checks how the animation library copes with bad controller and clip JSON, and that a controller
 * kept in files can drive a whole model. The first tests hand text to the library under a name,
 * match the logged lines against that name and the field path, then step an animator to show that
 * what was kept still plays. The last test loads a board template and walks it from state to state
 * by setting parameters and running fixed frames. The log is reached through static calls, so it
 * is cleared before a stretch whose lines are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/MathUtil.h"
#include "tests/animation/AnimationTestFixture.h"

namespace gv::testing {
namespace {

using AnimationContentTest = AnimationTest;

// Looks for each fragment on its own, so neither order nor extra lines matter; a test that must
// rule out extra lines compares DevLog::Count() too.
void ExpectLogged(const std::vector<std::string>& fragments) {
  for (const std::string& fragment : fragments) EXPECT_TRUE(DevLog::Contains(fragment)) << fragment;
}

// A request for a controller yields something playable even when the text is malformed, has no
// usable state or has no file behind it, so an animator still has a state to enter.
TEST_F(AnimationContentTest, AnUnreadableControllerIsLoggedAndPlaysASingleIdleState) {
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"{ not json", "animation/broken.json: not a JSON object (malformed file)"},
      {"[1, 2]", "animation/broken.json: not a JSON object (malformed file)"},
      {"{}", "animation/broken.json: states: the controller has no usable state"},
      {R"({"states": "Idle"})", "animation/broken.json: states: expected a list of states"},
      {R"({"states": [{"clip": "x"}, 3]})", "animation/broken.json: states[1].name: state without a name; left out"},
  };
  for (const Case& c : cases) {
    DevLog::Clear();
    const auto fallback = Controller(c.text, "broken");
    ExpectLogged({c.logged, "animation/broken.json: playing a single idle state in place of this controller"});
    // An ASSERT, because the next lines index States()[0], which must not happen on an empty list.
    ASSERT_EQ(fallback->States().size(), 1u) << c.text;
    EXPECT_EQ(fallback->States()[0].name, "Idle");
    EXPECT_TRUE(fallback->States()[0].loop);
    Animator& animator = MakeModel(fallback);
    // One update enters the state and two more advance it, so Idle is seen to hold and not just to
    // start.
    Step(animator, 3);
    EXPECT_EQ(StateOf(animator), "Idle");
  }

  DevLog::Clear();
  const auto missing = system.Library().Controller("nowhere");
  EXPECT_EQ(missing->States().size(), 1u);
  EXPECT_EQ(system.Library().Controller("nowhere"), missing);
  ExpectLogged({"animation/nowhere.json: file not found"});
  // The two lines are the file that was not found and the idle state played in its place.
  EXPECT_EQ(DevLog::Count(), 2u) << "reported once, however often it is asked for";

  // A field naming it is told too, so the line points at the content that asked.
  FieldReader fields("templates/run/skater.json");
  std::shared_ptr<const AnimatorController> read;
  system.Library().ReadController(fields, nlohmann::json{{"controller", "nowhere"}}, "controller", read);
  EXPECT_EQ(read, missing);
  ExpectLogged({"templates/run/skater.json: controller: controller \"nowhere\" cannot be read; a single idle state plays"});
  // A controller that reads well later is no longer one that cannot be read.
  Controller(R"({"states": [{"name": "Idle"}]})", "nowhere");
  // Cleared after the good text has taken over the name, so the zero below covers the field read
  // alone.
  DevLog::Clear();
  system.Library().ReadController(fields, nlohmann::json{{"controller", "nowhere"}}, "controller", read);
  EXPECT_EQ(DevLog::Count(), 0u);
}

// Bad entries are dropped or given a default one by one. Indexes in the log are the authored
// positions, dropped entries included.
TEST_F(AnimationContentTest, BadControllerFieldsAreLoggedAndLeftOutWhileTheRestPlays) {
  Animator& animator = MakeModel(R"({
    "parameters": [
      {"name": "Go", "type": "trigger"}, {"name": "Go", "type": "bool"}, {"name": "Speed", "type": "double"},
      {"type": "int"}, {"name": "Lean", "type": "float", "default": "lots"}, {"name": "Level", "type": "int"},
      {"name": "Flag", "type": "bool"}],
    "default": "Nowhere",
    "states": [
      {"name": "A", "speed": 0, "length": -1, "clip": "missing/clip",
       "behaviours": [{"type": "Teleport"}, {"kind": "x"}, {"type": "Probe"}],
       "transitions": [
         {"to": "Z", "conditions": [{"parameter": "Go"}]},
         {"to": "B", "conditions": [{"parameter": "Nope"}]},
         {"to": "B", "conditions": [{"parameter": "Go", "equals": true}]},
         {"to": "B", "conditions": [{"parameter": "Level", "greater": 1.5}]},
         {"to": "B", "conditions": [{"parameter": "Level", "greater": 1, "less": 3}]},
         {"to": "B", "conditions": [{"parameter": "Flag", "less": 1}]},
         {"to": "B"},
         {"to": "B", "exitTime": -1},
         {"to": "B", "duration": -2, "conditions": [{"parameter": "Go"}]}]},
      {"name": "A"},
      {"name": "B"}]})");
  ExpectLogged({
      "animation/test.json: parameters[1].name: a second parameter \"Go\"; left out",
      "parameters[2].type: unknown value \"double\"",
      "parameters[3].name: parameter without a name; left out",
      "parameters[4].default: expected a number",
      "default: unknown state \"Nowhere\"; the first state is used",
      "states[0].speed: must be above 0; 1 is used",
      "states[0].length: must be above 0 seconds",
      "animation/clips/missing/clip.json: file not found",
      "states[0].clip: clip \"missing/clip\" cannot be read; the state holds the rest pose",
      "states[0].behaviours[0].type: unknown behaviour type \"Teleport\"; left out",
      "states[0].behaviours[1].type: behaviour without a type; left out",
      "states[0].transitions[0].to: unknown state \"Z\"",
      "states[0].transitions[1].conditions[0].parameter: unknown parameter \"Nope\"",
      "states[0].transitions[2].conditions[0].equals: trigger \"Go\" is tested by naming it alone",
      "states[0].transitions[3].conditions[0].greater: expected a whole number",
      "states[0].transitions[4].conditions[0]: condition on \"Level\" needs exactly one of",
      "states[0].transitions[5].conditions[0].less: bool \"Flag\" can only be compared with equals or notEquals",
      "states[0].transitions[6]: needs conditions or an exit time",
      "states[0].transitions[7].exitTime: must be 0 or more",
      "states[0].transitions[8].duration: must be 0 or more seconds; 0 is used",
      "states[0].transitions[0]: transition left out",
      "states[1].name: a second state \"A\"; left out",
  });

  const AnimatorController& controller = *animator.Controller();
  ASSERT_EQ(controller.States().size(), 2u);
  // Seven entries are authored; the second Go, the one of type double and the one without a name
  // are dropped.
  EXPECT_EQ(controller.Parameters().size(), 4u);  // Go, Lean (default 0), Level, Flag
  EXPECT_EQ(controller.DefaultState(), 0);
  const AnimatorState& a = controller.States()[0];
  // The authored -1 is refused and the clip cannot be read, so neither supplies a length and the
  // state lasts 1 second.
  EXPECT_FLOAT_EQ(a.length, 1.0f);
  EXPECT_EQ(a.behaviours.size(), 1u);
  // A transition with a bad target, condition or exit time is dropped whole, since without its
  // failed test it could be taken too readily. Only the last of the nine survives: its sole error
  // is the duration, which falls back to 0.
  ASSERT_EQ(a.transitions.size(), 1u);
  EXPECT_EQ(a.transitions[0].duration, 0.0f);

  Step(animator);
  // The first declaration of Go, a trigger, is the one that was kept; the later bool of that name
  // was not.
  animator.SetTrigger("Go");
  Step(animator);
  EXPECT_EQ(StateOf(animator), "B") << "the transition that survived still works";
}

TEST_F(AnimationContentTest, BadClipKeysAndCurvesAreLoggedAndTheGoodOnesStillPlay) {
  // Of Deck's five position keys only those at 0 and 1 second survive: one is too short, one has a
  // negative time and one has text for a time. The later Deck curve does not replace or extend the
  // first.
  system.Library().AddClipFromText("slide", R"({"length": -1, "curves": [
    {"path": "Deck", "position": [[0, 0, 0, 0], [0.5, 1], [-0.25, 5, 5, 5], [1, 2, 0, 0], ["x", 1, 2, 3]]},
    {"position": [[0, 1, 1, 1]]},
    {"path": "Deck", "rotation": [[0, 0, 0, 0]]},
    {"path": "Truck", "positon": [[0, 1, 1, 1]]},
    {"path": "Wheel", "scale": "big"},
    7]})");
  ExpectLogged({
      "animation/clips/slide.json: curves[0].position[1]: expected [time, x, y, z]; key left out",
      "curves[0].position[2]: key times must start at 0 or later and increase; key left out",
      "curves[0].position[4]: expected [time, x, y, z]; key left out",
      "curves[1].path: curve without a bone path; left out",
      "curves[2].path: a second curve for bone \"Deck\"; left out",
      "curves[3]: curve for \"Truck\" has no position, rotation or scale keys; left out",
      "curves[4].scale: expected a list of [time, x, y, z] keys",
      "curves[5]: expected a curve object; left out",
      "animation/clips/slide.json: length: must be above 0 seconds; the last key's time is used",
  });
  // Unlike a controller, a clip that cannot be parsed gets no substitute: the result is null.
  EXPECT_EQ(system.Library().AddClipFromText("garbled", "nope"), nullptr);
  ExpectLogged({"animation/clips/garbled.json: not a JSON object (malformed file)"});

  Animator& animator = MakeModel(R"({"states": [{"name": "Slide", "clip": "slide"}]})");
  // The state takes its length from the clip, where the refused -1 has become the time of the last
  // good key, 1 second.
  ASSERT_FLOAT_EQ(animator.Controller()->States()[0].length, 1.0f);
  Step(animator, 5);  // half a second
  // Half way between the surviving keys, x = 0 at 0 s and x = 2 at 1 s.
  EXPECT_EQ(animator.GetNode().Find("Deck")->LocalPosition(), Vec3(1, 0, 0));
}

// ---- the example controller authored as files ----

/// Stand-ins for the game's behaviours, doing what the run asks of them in the simplest form.
class StartStandIn final : public StateBehaviourOf<StartStandIn> {
 public:
  // Content refers to the class by this string in a behaviour's "type", so the two must match
  // exactly.
  static constexpr std::string_view kTypeName = "StartBehaviour";
  // Static because the test never holds the behaviour object itself; it therefore outlives a test
  // and has to be reset by the fixture.
  static inline bool controlsActivated = false;
  void OnStateEnter(Animator&, const StateInfo&) override { controlsActivated = true; }
};

class LandStandIn final : public StateBehaviourOf<LandStandIn> {
 public:
  static constexpr std::string_view kTypeName = "LandBehaviour";
  static inline int landings = 0;
  void OnStateEnter(Animator&, const StateInfo&) override { ++landings; }
};

class TrickStandIn final : public StateBehaviourOf<TrickStandIn> {
 public:
  static constexpr std::string_view kTypeName = "TrickBehaviour";
  // The entering step brings no update call, so without this the value of an earlier trick would
  // show for one step.
  void OnStateEnter(Animator& animator, const StateInfo&) override { animator.SetFloat("Flip_Trick_Percent", 0.0f); }
  void OnStateUpdate(Animator& animator, const StateInfo& state) override {
    // The clamp matters when the state fades out, as its time then runs past its length: 0.3 s
    // into a 0.25 s state would give 1.2.
    animator.SetFloat("Flip_Trick_Percent", Clamp01(state.time / state.length));
  }
};

EngineConfig FixtureData() {
  EngineConfig config;
  config.dataRoot = GV_ANIMATION_FIXTURES;
  return config;
}

class ExampleBoardTest : public AnimationTest {
 protected:
  // The behaviours are registered before a test body loads the template; a type unknown when its
  // controller is read is left out for good.
  ExampleBoardTest() : AnimationTest(FixtureData()) {
    system.Behaviours().Register<StartStandIn>();
    system.Behaviours().Register<LandStandIn>();
    system.Behaviours().Register<TrickStandIn>();
    StartStandIn::controlsActivated = false;
    LandStandIn::landings = 0;
  }
  // Runs the whole engine at its fixed rate, 60 steps a second, where Step() updates one animator
  // directly in steps of 0.125 s.
  void Run(double seconds) { engine.RunFixedFrames(seconds); }
};

TEST_F(ExampleBoardTest, TheBoardRollsOlliesFlipsAndLands) {
  const Node* prototype = engine.Templates().Get("boards/example");
  ASSERT_NE(prototype, nullptr);
  Node& board = engine.GetScene().Instantiate(*prototype);
  Animator& animator = *board.GetComponent<Animator>();
  const Node& deck = *board.Find("Deck");

  Run(0.2);
  EXPECT_EQ(StateOf(animator), "Idle");
  EXPECT_FALSE(StartStandIn::controlsActivated);

  animator.SetBool("Started", true);
  Run(0.5);
  EXPECT_EQ(StateOf(animator), "Roll");
  EXPECT_TRUE(StartStandIn::controlsActivated);

  animator.SetTrigger("Jump");
  animator.SetBool("Midair", true);
  Run(0.1);
  EXPECT_EQ(StateOf(animator), "Ollie");
  EXPECT_GT(deck.LocalPosition().y, 0.3f) << "popped";

  animator.SetFloat("Trick_Type", 2.0f);
  animator.SetTrigger("Trick");
  Run(1.0 / 60.0 + 14.0 / 60.0);  // entered, then a little past half the flip
  EXPECT_EQ(StateOf(animator), "KickFlip");
  EXPECT_LT(deck.LocalRotation().Rotate(Vec3::Up()).y, -0.95f) << "upside down half way through the flip";
  // One step enters the flip and 14 advance it, out of the 27 steps it lasts (0.45 s).
  EXPECT_NEAR(animator.GetFloat("Flip_Trick_Percent"), 14.0f / 27.0f, 0.01f);

  Run(0.3);
  EXPECT_EQ(StateOf(animator), "Air");
  // The parameter keeps the last value written before the flip ended; 0.95 leaves room for a last
  // update at 26/27, about 0.963.
  EXPECT_GT(animator.GetFloat("Flip_Trick_Percent"), 0.95f);
  EXPECT_GT(deck.LocalRotation().Rotate(Vec3::Up()).y, 0.99f) << "the deck came round the whole turn";

  animator.SetBool("Midair", false);
  Run(1.0 / 60.0);
  EXPECT_EQ(StateOf(animator), "Land");
  EXPECT_EQ(LandStandIn::landings, 1);

  Run(0.5);
  EXPECT_EQ(StateOf(animator), "Roll");
  // Still one: the count rises on entering, not on each step spent in the landing state.
  EXPECT_EQ(LandStandIn::landings, 1);

  animator.SetTrigger("Reset");
  Run(1.0 / 60.0);
  EXPECT_EQ(StateOf(animator), "Idle");
  // The log has been empty since the fixture was built, so this also covers loading the template
  // and each parameter name set above.
  EXPECT_EQ(DevLog::Count(), 0u) << (DevLog::Count() ? DevLog::Lines().front() : "");
}

}  // namespace
}  // namespace gv::testing
