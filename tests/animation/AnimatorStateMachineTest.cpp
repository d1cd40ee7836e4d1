/*
 * Checks the rules by which an animator moves between states: parameters and triggers, conditions,
 * exit times, any-state transitions, behaviour calls, playback speed and swapping the controller.
 * Each test writes a small controller as JSON, sets parameters, steps the animator by 0.125 s and
 * reads the current state or the calls that Probe recorded. The first update enters the first
 * state at time 0 and later ones advance it, so time after n updates is (n - 1) * 0.125 s at
 * normal speed. When a transition is taken, the current state is the target at once, even while a
 * blend is still running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/animation/AnimationTestFixture.h"

namespace gv::testing {
namespace {

using AnimatorStateMachineTest = AnimationTest;

// No update is run here: parameters have their defaults and can be set before the animator enters
// a state. A trigger is read through GetBool.
TEST_F(AnimatorStateMachineTest, ParametersKeepTheirValuesAndBadCallsAreLoggedOnce) {
  Animator& animator = MakeModel(R"({
    "parameters": [{"name": "Started", "type": "bool", "default": true}, {"name": "Grind_Type", "type": "int", "default": 3},
                   {"name": "Trick_Type", "type": "float", "default": 1.5}, {"name": "Jump", "type": "trigger"}],
    "states": [{"name": "Idle"}]})");
  EXPECT_TRUE(animator.GetBool("Started"));
  EXPECT_EQ(animator.GetInteger("Grind_Type"), 3);
  EXPECT_FLOAT_EQ(animator.GetFloat("Trick_Type"), 1.5f);
  EXPECT_FALSE(animator.GetBool("Jump"));

  animator.SetBool("Started", false);
  animator.SetInteger("Grind_Type", -2);
  animator.SetFloat("Trick_Type", 6.25f);
  animator.SetTrigger("Jump");
  EXPECT_FALSE(animator.GetBool("Started"));
  EXPECT_EQ(animator.GetInteger("Grind_Type"), -2);
  EXPECT_FLOAT_EQ(animator.GetFloat("Trick_Type"), 6.25f);
  EXPECT_TRUE(animator.GetBool("Jump"));
  EXPECT_EQ(DevLog::Count(), 0u);

  // These six bad calls change nothing: the values checked below are the last good ones. They give
  // four lines, as the repeated Grind_Type and Jmp calls add none.
  animator.SetFloat("Grind_Type", 1.0f);  // an int set as a float
  animator.SetFloat("Grind_Type", 2.0f);
  animator.SetBool("Jmp", true);          // not declared
  animator.SetBool("Jmp", true);
  animator.SetFloat("Trick_Type", std::nanf(""));
  animator.SetPlaybackSpeed(-1.0f);
  EXPECT_EQ(animator.GetInteger("Grind_Type"), -2);
  EXPECT_FLOAT_EQ(animator.GetFloat("Trick_Type"), 6.25f);
  EXPECT_FLOAT_EQ(animator.PlaybackSpeed(), 1.0f);
  EXPECT_TRUE(DevLog::Contains("Animator on \"Model\": parameter \"Grind_Type\" is of kind int, not float; ignored"));
  EXPECT_TRUE(DevLog::Contains("no parameter \"Jmp\" in animation/test.json; ignored"));
  EXPECT_TRUE(DevLog::Contains("float \"Trick_Type\" cannot be set"));
  EXPECT_TRUE(DevLog::Contains("playback speed"));
  EXPECT_EQ(DevLog::Count(), 4u) << "each bad key is reported once";

  // Another copy of the model with the same controller has nothing new to report.
  Animator& copy = *engine.GetScene().Instantiate(animator.GetNode()).GetComponent<Animator>();
  copy.SetBool("Jmp", true);
  EXPECT_EQ(DevLog::Count(), 4u);
}

// A trigger is cleared by the transition that uses it, not by time passing or by a failed test of
// it.
TEST_F(AnimatorStateMachineTest, ATriggerStaysSetUntilATransitionTestingItIsTaken) {
  Animator& animator = MakeModel(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"}, {"name": "Other", "type": "trigger"}],
    "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}, {"parameter": "Ready", "equals": true}]}]},
               {"name": "B"}]})");
  // Go alone is not enough, as all conditions of a transition must hold and Ready is still false.
  animator.SetTrigger("Go");
  animator.SetTrigger("Other");
  Step(animator, 5);
  EXPECT_EQ(StateOf(animator), "A");
  EXPECT_TRUE(animator.GetBool("Go")) << "not taken yet, so still set";

  // Withdraws the trigger before Ready comes true; otherwise the waiting Go would fire in the next
  // step.
  animator.ResetTrigger("Go");
  animator.SetBool("Ready", true);
  Step(animator);
  EXPECT_EQ(StateOf(animator), "A");

  animator.SetTrigger("Go");
  Step(animator);
  EXPECT_EQ(StateOf(animator), "B");
  EXPECT_FALSE(animator.GetBool("Go")) << "consumed by the transition";
  EXPECT_TRUE(animator.GetBool("Other")) << "no transition tested it";
}

// One condition on a parameter P, the value given to P, and whether the transition must be taken.
struct ConditionCase {
  const char* type;
  // Empty for a trigger, which is tested by its name alone.
  const char* comparison;  // JSON members of the condition besides the parameter
  // Run before the first update, so the value is in place when transitions are first tried.
  std::function<void(Animator&)> set;
  bool taken;
};

TEST_F(AnimatorStateMachineTest, ConditionsCompareEachKindOfParameter) {
  // The rows at the limit show that greater and less are strict: an int of 2 passes neither
  // "greater": 2 nor "less": 2.
  const ConditionCase cases[] = {
      {"bool", R"("equals": true)", [](Animator& a) { a.SetBool("P", true); }, true},
      {"bool", R"("equals": true)", [](Animator& a) { a.SetBool("P", false); }, false},
      {"bool", R"("notEquals": true)", [](Animator& a) { a.SetBool("P", false); }, true},
      {"int", R"("greater": 2)", [](Animator& a) { a.SetInteger("P", 3); }, true},
      {"int", R"("greater": 2)", [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int", R"("less": 2)", [](Animator& a) { a.SetInteger("P", 1); }, true},
      {"int", R"("less": 2)", [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"int", R"("equals": 2)", [](Animator& a) { a.SetInteger("P", 2); }, true},
      {"int", R"("equals": 2)", [](Animator& a) { a.SetInteger("P", -2); }, false},
      {"int", R"("notEquals": 2)", [](Animator& a) { a.SetInteger("P", 2); }, false},
      {"float", R"("greater": 0.5)", [](Animator& a) { a.SetFloat("P", 0.75f); }, true},
      {"float", R"("greater": 0.5)", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float", R"("less": 0.5)", [](Animator& a) { a.SetFloat("P", 0.25f); }, true},
      {"float", R"("less": 0.5)", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
      {"float", R"("equals": 3)", [](Animator& a) { a.SetFloat("P", 3.0f); }, true},
      {"float", R"("notEquals": 3)", [](Animator& a) { a.SetFloat("P", 3.0f); }, false},
      {"trigger", "", [](Animator& a) { a.SetTrigger("P"); }, true},
      {"trigger", "", [](Animator&) {}, false},
  };
  for (const ConditionCase& c : cases) {
    // The comma belongs to the comparison; left in for a trigger it would make the JSON malformed.
    const std::string comparison = *c.comparison ? std::string(", ") + c.comparison : "";
    Animator& animator = MakeModel(std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + R"("}],
      "states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "P")" + comparison + R"(}]}]},
                 {"name": "B"}]})");
    c.set(animator);
    Step(animator);  // transitions are tried in the update that enters the first state, too
    EXPECT_EQ(StateOf(animator), c.taken ? "B" : "A") << c.type << " " << c.comparison;
  }
  // Guards the cases that expect no transition: one left out as invalid would also stay in A, but
  // would log a line.
  EXPECT_EQ(DevLog::Count(), 0u);
}

// Exit times are fractions of the state's length, and the moment itself counts as reached.
TEST_F(AnimatorStateMachineTest, ExitTimeWaitsForTheStateToPlayOut) {
  Animator& once = MakeModel(R"({"states": [
    {"name": "A", "length": 1, "transitions": [{"to": "B", "exitTime": 0.75}]}, {"name": "B"}]})");
  Step(once, 6);  // entered, then 0.625 s
  EXPECT_EQ(StateOf(once), "A");
  // The seventh update brings the time to exactly 0.75 s, which is enough.
  Step(once);
  EXPECT_EQ(StateOf(once), "B");

  // A condition that comes true after the exit time of a state that does not loop: taken at once.
  Animator& late = MakeModel(R"({"parameters": [{"name": "Ok", "type": "bool"}], "states": [
    {"name": "A", "length": 0.5, "transitions": [{"to": "B", "exitTime": 1, "conditions": [{"parameter": "Ok", "equals": true}]}]},
    {"name": "B"}]})");
  // Plays 1.125 s of a 0.5 s state, well past the exit time, with the condition still false.
  Step(late, 10);
  EXPECT_EQ(StateOf(late), "A");
  late.SetBool("Ok", true);
  Step(late);
  EXPECT_EQ(StateOf(late), "B");

  // On a looping state an exit time below 1 comes round once per loop.
  Animator& looping = MakeModel(R"({"parameters": [{"name": "Ok", "type": "bool"}], "states": [
    {"name": "A", "length": 1, "loop": true,
     "transitions": [{"to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Ok", "equals": true}]}]},
    {"name": "B"}]})");
  Step(looping, 6);  // normalized time 0.625: this loop's 0.5 has gone by
  looping.SetBool("Ok", true);
  // Eleven steps in all make 1.375. The exit point at 0.5 was passed before Ok came true, so the
  // next chance is at 1.5.
  Step(looping, 6);  // up to 1.5, not including it
  EXPECT_EQ(StateOf(looping), "A");
  // Normalized time goes on counting past 1 in a looping state, one whole number for each round,
  // instead of wrapping.
  EXPECT_FLOAT_EQ(looping.CurrentStateInfo().normalizedTime, 1.5f - kStep);
  Step(looping);
  EXPECT_EQ(StateOf(looping), "B");
}

TEST_F(AnimatorStateMachineTest, AnyStateTransitionsComeFirstAndRestartTheirTargetOnlyWhenAllowed) {
  Animator& animator = MakeModel(R"({
    "parameters": [{"name": "Go", "type": "bool"}, {"name": "Lost", "type": "bool"}, {"name": "Trick", "type": "trigger"}],
    "states": [{"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "equals": true}]}]},
               {"name": "Run"}, {"name": "Crash", "behaviours": [{"type": "Probe"}]},
               {"name": "Flip", "behaviours": [{"type": "Probe"}]}],
    "anyState": [{"to": "Crash", "conditions": [{"parameter": "Lost", "equals": true}]},
                 {"to": "Flip", "conditions": [{"parameter": "Trick"}], "canTransitionToSelf": true}]})");
  // Both transitions are open from the first step: Idle's own to Run and the any-state one to
  // Crash. Reaching Crash shows which is tried first.
  animator.SetBool("Go", true);
  animator.SetBool("Lost", true);
  // Lost stays true for all 20 steps, so a transition that restarted its target would enter Crash
  // again and again.
  Step(animator, 20);
  EXPECT_EQ(StateOf(animator), "Crash");
  const auto enters = [this](const char* state) {
    return std::count_if(calls.begin(), calls.end(),
                         [state](const ProbeCall& c) { return c.event == "enter" && c.state == state; });
  };
  EXPECT_EQ(enters("Crash"), 1) << "an any-state transition does not restart the state it leads to";

  // Cleared first, since with Lost still true the animator would be sent from Flip back to Crash.
  animator.SetBool("Lost", false);
  animator.SetTrigger("Trick");
  Step(animator, 3);
  // Flip is already playing; canTransitionToSelf lets the second trigger restart it, giving the
  // second enter counted below.
  animator.SetTrigger("Trick");
  Step(animator, 3);
  EXPECT_EQ(StateOf(animator), "Flip");
  EXPECT_EQ(enters("Flip"), 2);
}

TEST_F(AnimatorStateMachineTest, BehavioursSeeEnterUpdateAndExitInOrderWithTheStateLength) {
  // A lasts 1 s at speed 2 (0.5 s), then blends into B over 0.25 s.
  Animator& animator = MakeModel(R"({"states": [
    {"name": "A", "length": 1, "speed": 2, "behaviours": [{"type": "Probe"}],
     "transitions": [{"to": "B", "exitTime": 1, "duration": 0.25}]},
    {"name": "B", "length": 2, "behaviours": [{"type": "Probe"}]}]})");
  // Step 1 enters A and steps 2 to 4 advance it. Step 5 reaches 0.5 s, the exit time, and starts
  // the 0.25 s blend, which ends in step 7.
  Step(animator, 7);
  // Speed shows up in the length, 1 / 2 = 0.5 s, while time counts plain seconds. In step 5 B's
  // enter comes before A's update. The outgoing state is still updated while it fades, past its
  // own length (0.625 of 0.5), and its last step brings an exit instead of an update.
  const std::vector<ProbeCall> expected = {
      {"enter", "A", 0.0f, 0.5f},    {"update", "A", 0.125f, 0.5f}, {"update", "A", 0.25f, 0.5f},
      {"update", "A", 0.375f, 0.5f}, {"enter", "B", 0.0f, 2.0f},    {"update", "A", 0.5f, 0.5f},
      {"update", "A", 0.625f, 0.5f}, {"update", "B", 0.125f, 2.0f}, {"exit", "A", 0.75f, 0.5f},
      {"update", "B", 0.25f, 2.0f}};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorStateMachineTest, PlaybackSpeedScalesTimeAndZeroFreezesEverything) {
  Animator& animator = MakeModel(R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [
    {"name": "A", "loop": true, "behaviours": [{"type": "Probe"}], "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]},
    {"name": "B"}]})");
  // Speed 0 is accepted, unlike a negative speed, and stops updates before the first state is
  // entered.
  animator.SetPlaybackSpeed(0.0f);
  Step(animator, 4);
  EXPECT_TRUE(calls.empty()) << "a frozen animator does not even start";
  EXPECT_EQ(animator.CurrentStateInfo().index, -1);

  animator.SetPlaybackSpeed(1.0f);
  Step(animator, 2);
  animator.SetPlaybackSpeed(0.0f);
  animator.SetTrigger("Go");
  // The transition is open for all ten steps, yet none is tried: freezing stops transitions as
  // well as time.
  Step(animator, 10);
  EXPECT_EQ(calls.size(), 2u) << "enter and one update, nothing while frozen";
  EXPECT_EQ(StateOf(animator), "A");
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().time, kStep);

  // The trigger outlasted the freeze, so without this the next step would go to B.
  animator.ResetTrigger("Go");
  animator.SetPlaybackSpeed(2.0f);
  Step(animator);
  // One step at speed 2 adds two steps' worth of time to the one already played.
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().time, 3 * kStep);
}

/// Hands its animator another controller when its state is entered.
class Swapper final : public StateBehaviourOf<Swapper> {
 public:
  static constexpr std::string_view kTypeName = "Swapper";
  // Set by the test before the state is entered, since the behaviour is created from its type name
  // and cannot be given arguments there.
  static inline std::shared_ptr<const AnimatorController> next;
  // Replaces the controller in the middle of the update that is still calling the old state's
  // behaviours.
  void OnStateEnter(Animator& animator, const StateInfo&) override { animator.SetController(next); }
};

TEST_F(AnimatorStateMachineTest, ABehaviourMayHandItsAnimatorAnotherController) {
  // Must precede reading the "Game" controller, or the Swapper entry would be left out as an
  // unknown type.
  system.Behaviours().Register<Swapper>();
  Swapper::next = Controller(R"({"states": [{"name": "Shop", "behaviours": [{"type": "Probe"}]}]})", "shop");
  Animator& animator = MakeModel(R"({"states": [{"name": "Game", "behaviours": [{"type": "Swapper"}, {"type": "Probe"}]}]})");
  Step(animator);
  // The swap takes effect within the step, but the new controller's first state is entered only by
  // the next update.
  EXPECT_EQ(animator.Controller(), Swapper::next);
  Step(animator);
  EXPECT_EQ(StateOf(animator), "Shop");
  // Probe stands after Swapper in Game and still gets its enter, so the old state's behaviours
  // have to stay usable until that round of calls ends. Game gets no exit.
  const std::vector<ProbeCall> expected = {{"enter", "Game", 0.0f, 1.0f}, {"enter", "Shop", 0.0f, 1.0f}};
  EXPECT_EQ(calls, expected);
  // The static would otherwise keep the controller alive after the test.
  Swapper::next.reset();
}

}  // namespace
}  // namespace gv::testing
