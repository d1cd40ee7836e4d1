#pragma once

#include <optional>
#include <string_view>

#include "core/math/Vec2.h"
#include "core/scene/Refs.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "tutorial/TutorialState.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/runflow/ScreenEventToken.h"

namespace gv {

class GameplayTutorialController;
class Player;

/// One step of the tutorial, shown over the tutorial run under the tutorial root. It reads the
/// touch every frame and drives the tutorial's skater, counts its goal (coins or tricks), shows
/// the hold panel while the finger is up, and once the goal is met shows the completion panel
/// for a moment and opens the next step. A crash puts the skater back two seconds later; the
/// help button starts the step's state again.
class TutorialStepMenuViewController : public MenuViewController {
 public:
  /// Seconds between a crash and the skater being put back.
  static constexpr float kReviveDelay = 2.0f;

  Outlet<RectTransform> completeDialog{"Complete Dialog"};
  Outlet<RectTransform> holdDialog{"Hold Dialog"};
  Outlet<UiButton> helpButton{"Help Button"};
  Outlet<RectTransform> previewWindow{"Preview"};

  float instructionsTimer = -1.0f;
  float completeTimer = 0.0f;  ///< seconds left before moving on once the goal is met
  float reviveTimer = 0.0f;    ///< seconds left before the skater is put back after a crash
  std::optional<Vec2> touchStartLocation;  ///< screen pixels
  Vec2 lastTouchLocation;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void OnDestroy() override;

  /// The help button: the step's state again (after a crash, from further back).
  virtual void ReturnToHelp();
  void Player_PlayerLost() { reviveTimer = kReviveDelay; }
  /// The step's reading of the touch.
  virtual void UpdateControls() = 0;

  /// The step's name as analytics reports it.
  virtual std::string_view StepName() const = 0;

 protected:
  virtual TutorialState StepState() const = 0;
  virtual float CompleteTime() const { return 1.0f; }
  virtual MenuSegueWrapper& NextSegue() = 0;
  /// The goal's text outlet and the count shown in it, out of one (three on the steer step).
  virtual UiText* GoalText() const = 0;
  virtual int GoalCount() const = 0;
  virtual int GoalTarget() const { return 1; }
  virtual bool GoalMet() const { return GoalCount() >= GoalTarget(); }

  /// Where the skater starts the step; by default it goes on from where it is.
  virtual void PlaceSkater();
  /// The step's own part of opening, after the skater is placed.
  virtual void OpenSubState() {}
  /// The step's own part of opening, after the coins are reset.
  virtual void ResetCounters() {}
  /// Frame step 3: a requested restart, then the step's sub-state.
  virtual void UpdateSubState();
  /// Frame step 5: the instruction panels and the hold panel.
  virtual void ShowPanels();
  /// The steps without gestures read the touch after their goal text.
  virtual bool ControlsAfterGoal() const { return false; }
  /// The completion countdown holds while this is true (the kick flip waits for the landing).
  virtual bool CompletionWaits() const { return false; }
  /// What the step does on top of opening the next screen.
  virtual void OnCompleted() {}

  static GameplayTutorialController* Tutorial();
  static Player* Skater();
  /// The coins the skater collected in this step: the goal of the steps that ask for coins.
  static int SkaterCoins();
  /// The skater's steering back to the middle.
  static void SteeringNeutral();
  /// The tutorial skater is not running: a touch going down starts it. True when this was so,
  /// or when there is no skater to control: the frame's controls stop there.
  bool StartRunningOnTouch();
  /// The skater stands where it is until a touch starts it again.
  static void StopSkater();
  static void ShowNode(RectTransform* panel, bool shown);
  /// The course's restart point of that name put under the skater.
  static void ReviveAt(std::string_view restartPoint);
  void ClearTouch() { touchStartLocation.reset(); }

 private:
  void CountDownRevive(float frameTime);
  void ShowGoal();
  void CountDownCompletion(float frameTime);

  CompRef<Player> lostSkater_;
  ScreenEventToken lostToken_;
};

/// Base of a concrete step: supplies the copy and the type name of Derived over the step base
/// it builds on.
template <typename Derived, typename Base = TutorialStepMenuViewController>
class TutorialStepOf : public Base {
 public:
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace gv
