/*
 * Connects a run to its on-screen display and passes player input back to the run. Setup binds the
 * trick rows and calls Subscribe, which builds the input controls and stores the event tokens in
 * wiring_; Unsubscribe undoes this at destruction. DidOpen refreshes what can change between
 * openings, such as settings, power-up lengths and counts. UpdateFrame then reads the skater's
 * points, updates the meters and panels, runs the controls, and writes the texts last. The score
 * shown depends on state shared with trickList_, whose addScoreOffset is subtracted until
 * HoldBackScore releases it.
 */
#include "ui/screens/hud/GameplayHUDMenuViewController.h"

#include <cmath>
#include <string>

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/time/Time.h"
#include "localisation/TranslationSource.h"
#include "persistence/ControlSettings.h"
#include "persistence/GameData.h"
#include "persistence/SettingsData.h"
#include "progression/DailyChallengeController.h"
#include "run/control/GameplayController.h"
#include "run/replay/WatchedReplay.h"
#include "run/tuning/ConstantsController.h"
#include "run/tuning/UpgradeLevels.h"
#include "ui/framework/GamepadInputController.h"
#include "ui/screens/runflow/GameplayHeadstartMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"
#include "ui/screens/runflow/PauseMenuViewController.h"

namespace gv {

namespace {

// Around 30 % energy the meter pulses to warn that the next crash may end the run.
constexpr float kLowEnergy = 0.3f;
// The band reaches to both sides, so the pulse runs from about 25 % to 35 % and stops again below
// that.
constexpr float kLowEnergyBand = 0.05f;
constexpr int kParticleDelayFrames = 5;
// The manual bar hides while (nearly) the whole allowance is left.
constexpr float kManualFullMargin = 0.01f;
constexpr float kManualActiveAlpha = 1.0f;
constexpr float kManualIdleAlpha = 0.5f;

// The saved upgrade level picks the entry, so the length is the full duration at the player's
// present level. It is the whole against which the remaining time is measured.
float PowerupLength(const std::vector<float>& table, UpgradeKind kind, const char* tableName) {
  return UpgradesDataModule::AtLevel(table, UpgradeLevels::Shared().Level(kind), tableName);
}

void Show(Component* component, bool shown) {
  if (component != nullptr) MenuViewController::TrySetActive(component->GetNode(), shown);
}

/// Scales the node across only: the meters' fills grow from their left edge.
void SetHorizontalScale(Component* component, float scale) {
  if (component == nullptr) return;
  Node& node = component->GetNode();
  const Vec3 s = node.LocalScale();
  // Only x changes and y and z are carried over. An unchanged scale is not written again, since
  // the meters call this each frame.
  if (s.x != scale) node.SetLocalScale({scale, s.y, s.z});
}

void SetAlpha(UiImage* image, float alpha) {
  if (image != nullptr) image->color.a = alpha;
}

void SetText(UiText* label, const std::string& text) {
  // Most callers run every frame, so the label is assigned only when its text differs.
  if (label != nullptr && label->text != text) label->text = text;
}

// A whole of zero or less gives an empty meter instead of a division by zero. For example, 30 of
// 120 gives 0.25. The result is not clamped, so callers that need 0 to 1 clamp it themselves.
float Ratio(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

}  // namespace

const FieldTable<GameplayHUDMenuViewController>& GameplayHUDMenuViewController::Fields() {
  // Built on the first call and shared by later ones.
  static const FieldTable<GameplayHUDMenuViewController> table{
      Field("doubleTapThreshold", &GameplayHUDMenuViewController::doubleTapThreshold, kDurationRange),
      Field("swipeDistanceThreshold", &GameplayHUDMenuViewController::swipeDistanceThreshold, kFractionRange),
      Field("grabTrickTypes", &GameplayHUDMenuViewController::grabTrickTypes, kCountRange),
      Field("scoreParticle", &GameplayHUDMenuViewController::scoreParticle),
  };
  return table;
}

// Spreads the colours evenly over the energy range and blends the two neighbours. With three
// colours and e = 0.75, h is 1.5, so the result lies halfway between the second and the third.
Color GameplayHUDMenuViewController::EnergyMeterColor(const std::vector<Color>& colors, float e) {
  if (colors.empty()) return Color::White();
  const int n = static_cast<int>(colors.size());
  // The lower bound keeps h positive, so a negative e cannot produce a negative index.
  const float h = std::max(e * static_cast<float>(n - 1), 0.001f);
  const int i = static_cast<int>(h);
  const Color& from = colors[static_cast<size_t>(std::min(i, n - 1))];
  // Both indices stop at the last colour. At e = 1 with three colours, i is 2 and both ends are
  // the third colour; a single colour or an e above 1 works in the same way.
  const Color& to = colors[static_cast<size_t>(std::min(i + 1, n - 1))];
  return Lerp(from, to, Clamp01(std::fmod(h, 1.0f)));
}

// Gives a place only to the panels that are shown, so they close up without gaps. If the first and
// third are shown, the first gets the starting y and the third gets one step more; the others stay
// empty.
std::array<std::optional<Vec2>, 5> GameplayHUDMenuViewController::StackPowerupPanels(const std::array<bool, 5>& shown) {
  std::array<std::optional<Vec2>, 5> places;
  float y = kFirstPowerupPanel.y;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!shown[i]) continue;
    places[i] = Vec2{kFirstPowerupPanel.x, y};
    y += kPowerupPanelStep;
  }
  return places;
}

void GameplayHUDMenuViewController::RegisterMembers(MenuMembers& members) {
  // The base class registers its own members first. An outlet or segue added to this class must
  // also join the lists below to be registered.
  MenuViewController::RegisterMembers(members);
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &pauseButton, &trickBoxStart, &trickBoxEnd, &manualFill, &manualBarImage, &manualFillImage,
           &manualBackgroundImage, &scoreText, &scoreTextAnimation, &coinText, &coinsPanel, &dailyChallengeText,
           &dailyChallengeModelRoot, &dailyChallengePanel, &scoreBoostButton, &headstartButton, &pregamePowerupsPanel,
           &hoverboardFill, &magnetFill, &energyBoostFill, &multiplierFill, &shieldFill, &hoverboardPanel,
           &magnetPanel, &energyPanel, &multiplierPanel, &shieldPanel, &runMeterFill, &runMeterDepletionImage,
           &multiplierText, &energyMeterFill, &energyMeterAnimate, &energyMeterFillEndPivot, &headstartLabel,
           &headstartCountText, &scoreBoosterLabel, &scoreBoosterCountText}) {
    members.Add(*outlet);
  }
  for (MenuSegueWrapper* segue :
       std::initializer_list<MenuSegueWrapper*>{&pauseSegue, &gameOverSegue, &headstartSegue, &scoreBoosterSegue, &replayEndSegue}) {
    members.Add(*segue);
  }
}

// ---- set-up ----

void GameplayHUDMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = pauseButton.Get()) button->OnClick.Subscribe([this] { Action_Pause(); });
  if (UiButton* button = scoreBoostButton.Get()) button->OnClick.Subscribe([this] { Action_ScoreBooster(); });
  if (UiButton* button = headstartButton.Get()) button->OnClick.Subscribe([this] { Action_Headstart(); });
  const TranslationSource& texts = TranslationSource::Shared();
  SetText(headstartLabel.Get(), texts.GetString("hud_headstart"));
  SetText(scoreBoosterLabel.Get(), texts.GetString("hud_score_booster"));
  // Must precede Subscribe, because the trick events that Subscribe connects create items under
  // this panel.
  trickList_.Bind(safeAreaTransform.Get(), trickBoxStart.Get(), trickBoxEnd.Get());
  // The pause button is recorded through its node's rectangle, or as null when there is no button.
  // DidOpen later applies the saved hand to this set.
  const UiButton* pause = pauseButton.Get();
  handedness_.Record({pause != nullptr ? pause->GetNode().GetComponent<RectTransform>() : nullptr,
                      pregamePowerupsPanel.Get(), coinsPanel.Get(), dailyChallengePanel.Get(), hoverboardPanel.Get(),
                      magnetPanel.Get(), energyPanel.Get(), multiplierPanel.Get(), shieldPanel.Get()});

  GameplayController* run = GameplayController::Shared();
  // Without a run, wiring_ stays empty. UpdateFrame then returns early, and the actions test the
  // run or the controls before using them.
  if (run == nullptr) {
    DevLog::Error("menu " + GetNode().Name(), "there is no run to control; the HUD shows nothing");
  } else {
    Subscribe(*run);
  }
  Show(manualBarImage.Get(), false);
}

// Combines this menu's own thresholds, the tuning and the player's saved scales. One steering
// scale applies to both touch and game controller, so a saved scale of 1.5 raises both factors by
// half.
HudPlayerControls::Settings GameplayHUDMenuViewController::PlayerControlSettings() const {
  const PlayerDataModule& player = ConstantsController::Shared().player;
  const SettingsData& saved = *SettingsData::Shared();
  const float steering = ControlSettings::SteeringScale(saved);
  HudPlayerControls::Settings settings;
  settings.doubleTapThreshold = doubleTapThreshold;
  settings.swipeDistanceThreshold = swipeDistanceThreshold * ControlSettings::SwipeScale(saved);
  settings.grabTrickTypes = grabTrickTypes;
  settings.steeringInputFactor = player.steeringInputFactor * steering;
  settings.gameControllerSteeringInputFactor = player.gameControllerSteeringInputFactor * steering;
  return settings;
}

void GameplayHUDMenuViewController::Subscribe(GameplayController& run) {
  // The target is made before the controls because they are constructed on it.
  wiring_.target = std::make_unique<GameplayControlTarget>(run);
  wiring_.controls = std::make_unique<HudPlayerControls>(*wiring_.target, PlayerControlSettings());

  // The run and the skater are kept as references that can turn empty, so Unsubscribe can skip
  // whichever has already gone.
  wiring_.run = CompRef<GameplayController>(&run);
  wiring_.revive = run.ReviveShouldOpen.Subscribe([this] { OnReviveShouldOpen(); });
  wiring_.reset = run.GameDidReset.Subscribe([this] { OnGameDidReset(); });
  wiring_.skater = run.player;
  if (Player* skater = run.player.Get()) {
    wiring_.lost = skater->PlayerLost.Subscribe([this] { OnPlayerLost(); });
    wiring_.trickAdded =
        skater->points.TrickWasAddedToCombo.Subscribe([this](const Trick& t) { trickList_.Points_TrickWasAddedToCombo(t); });
    wiring_.comboCompleted = skater->points.ComboWasCompleted.Subscribe(
        [this](const PointCombo& c) { trickList_.Points_ComboWasCompleted(c); });
  } else {
    DevLog::Error("menu " + GetNode().Name(), "the run has no skater; the HUD shows nothing");
  }

  GamepadInputController& pad = GamepadInputController::Shared();
  // The pad events reach this handler whether or not the HUD is open, so each of the three
  // handlers checks that first. They use wiring_.controls untested, which holds because Subscribe
  // creates it before connecting them.
  wiring_.direction = pad.GamepadDidRecieveDirectionData.Subscribe([this](Vec2 v) {
    if (IsHierarchyOpen()) wiring_.controls->OnDirection(v, GamepadInputController::Shared().Source());
  });
  wiring_.buttonTapped = pad.GamepadButtonTapped.Subscribe([this](GamepadButtonCode code) {
    if (IsHierarchyOpen()) wiring_.controls->OnButtonTapped(code);
  });
  wiring_.buttonReleased = pad.GamepadButtonReleased.Subscribe([this](GamepadButtonCode code) {
    if (IsHierarchyOpen()) wiring_.controls->OnButtonReleased(code);
  });
  Input& input = Input::Shared();
  // The two events have opposite senses: losing focus is false, entering the background is true.
  // The first is inverted so that both arrive as "away".
  wiring_.focus = input.FocusChanged.Subscribe([this](bool focused) { OnFocusOrBackground(!focused); });
  wiring_.background = input.BackgroundChanged.Subscribe([this](bool background) { OnFocusOrBackground(background); });
}

void GameplayHUDMenuViewController::Unsubscribe() {
  if (GameplayController* run = wiring_.run.Get()) {
    run->ReviveShouldOpen.Unsubscribe(wiring_.revive);
    run->GameDidReset.Unsubscribe(wiring_.reset);
  }
  if (Player* skater = wiring_.skater.Get()) {
    skater->PlayerLost.Unsubscribe(wiring_.lost);
    skater->points.TrickWasAddedToCombo.Unsubscribe(wiring_.trickAdded);
    skater->points.ComboWasCompleted.Unsubscribe(wiring_.comboCompleted);
  }
  // At the game's teardown the pad may have gone already, and its subscribers with it.
  if (GamepadInputController* pad = GamepadInputController::Existing()) {
    pad->GamepadDidRecieveDirectionData.Unsubscribe(wiring_.direction);
    pad->GamepadButtonTapped.Unsubscribe(wiring_.buttonTapped);
    pad->GamepadButtonReleased.Unsubscribe(wiring_.buttonReleased);
  }
  // The controls exist only if Subscribe ran, so they also tell whether there are Input handlers
  // to remove.
  if (wiring_.controls != nullptr) {
    Input& input = Input::Shared();
    input.FocusChanged.Unsubscribe(wiring_.focus);
    input.BackgroundChanged.Unsubscribe(wiring_.background);
  }
  // Done after the handlers are removed, since several of them dereference the controls. The
  // controls go before the target they were built on.
  wiring_.controls.reset();
  wiring_.target.reset();
  wiring_.run = {};
  wiring_.skater = {};
}

void GameplayHUDMenuViewController::OnDestroy() {
  // The handlers capture this object, so they are removed before the base class tears it down.
  Unsubscribe();
  MenuViewController::OnDestroy();
}

// Null when the run had no skater or the skater has gone. The Show methods that use it rely on
// UpdateFrame having checked it.
const Player* GameplayHUDMenuViewController::Skater() const { return wiring_.skater.Get(); }

// ---- opening ----

void GameplayHUDMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Settings are read again at each opening, so a change made in another menu takes effect on
  // return.
  if (wiring_.controls != nullptr) {
    wiring_.controls->SetSettings(PlayerControlSettings());
    wiring_.controls->DidOpen();
  }
  handedness_.Apply(SettingsData::Shared()->LeftHandedHud.Value());
  Show(manualBarImage.Get(), false);
  // The lengths are looked up here and not every frame. ShowPowerups divides by them, so they have
  // to be set before the first frame is drawn.
  const UpgradesDataModule& upgrades = ConstantsController::Shared().upgrades;
  coinMagnetLength = PowerupLength(upgrades.coinMagnetDurations, UpgradeKind::UpgradeCoinMagnet, "coinMagnetDurations");
  energyBoostLength =
      PowerupLength(upgrades.energyBoostDurations, UpgradeKind::UpgradeEnergyBoost, "energyBoostDurations");
  superJumpLength = PowerupLength(upgrades.superOllieDurations, UpgradeKind::UpgradeSuperJump, "superOllieDurations");
  scoreMultiplierLength =
      PowerupLength(upgrades.scoreMultiplierDurations, UpgradeKind::UpgradeScoreMultiplier, "scoreMultiplierDurations");
  shieldLength = PowerupLength(upgrades.shieldDurations, UpgradeKind::UpgradeShield, "shieldDurations");
  PlaceDailyChallengeModel();
  ShowPregameCounts();
  // Starts the comparison at the present energy. Otherwise opening at 80 % with an older value of
  // 20 % would look like a gain and create a spark.
  if (const Player* skater = Skater()) {
    previousEnergyValue = Clamp01(Ratio(skater->points.energyFill, ConstantsController::Shared().player.maxEnergy));
  }
}

void GameplayHUDMenuViewController::PlaceDailyChallengeModel() {
  RectTransform* root = dailyChallengeModelRoot.Get();
  if (root == nullptr) return;
  Node& holder = root->GetNode();
  Scene& scene = GetScene();
  // The child list is copied because destroying a child may change the holder's own list during
  // the loop. Clearing first also keeps models from piling up over repeated openings.
  const std::vector<Node*> old = holder.Children();
  for (Node* child : old) scene.Destroy(*child);
  const DailyChallengeItemType type = DailyChallengeController::Shared().GetCurrentItemType();
  const TemplateRef& model = ConstantsController::Shared().missions.GetDailyChallengeItem(type).prefabUI;
  if (!model) {
    DevLog::Error("missions tuning", "the daily challenge item " + std::to_string(static_cast<int>(type)) +
                                         " has no prefabUI; the HUD shows no item");
    return;
  }
  Node& copy = scene.Instantiate(*model.Get(), &holder);
  copy.SetLocalPlacement({0, 0, 0}, Quat::Identity(), {1, 1, 1});
}

void GameplayHUDMenuViewController::ShowPregameCounts() {
  GameData* data = GameData::Shared();
  // An owned count of 3 reads "x3"; at zero the label is hidden. The frame does not call this, so
  // whatever changes the counts has to.
  auto showCount = [](UiText* label, int owned) {
    if (label == nullptr) return;
    MenuViewController::TrySetActive(label->GetNode(), owned > 0);
    std::string count = "x";
    count += std::to_string(owned);
    SetText(label, count);
  };
  showCount(headstartCountText.Get(), data->Headstarts.Value());
  showCount(scoreBoosterCountText.Get(), data->ScoreBoosters.Value());
}

// ---- the frame ----

void GameplayHUDMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const Player* skater = Skater();
  const GameplayController* run = wiring_.run.Get();
  // This check covers the methods below, which dereference the skater without testing it.
  if (skater == nullptr || run == nullptr) return;
  const float frameTime = Time::Shared().FrameTime();
  // Left unclamped here; the meter's width and the gain check clamp it, and the colour lookup
  // limits its own indices.
  const float e = Ratio(skater->points.energyFill, ConstantsController::Shared().player.maxEnergy);

  ShowEnergyChange(e);
  ShowRunMeter();
  ShowEnergyMeter(e);
  ShowPregamePowerups(*run);
  ShowPowerups();
  ShowManualBar();
  // After a loss only the input stops. The meters, rows and texts go on updating.
  if (!skater->HasLost()) RunPlayerControls();
  trickList_.UpdateTricksText(skater->points.currentCombo, frameTime);
  // Runs before ShowTexts so that points released in this frame already appear in the score
  // written below.
  HoldBackScore(frameTime);
  ShowTexts();
}

void GameplayHUDMenuViewController::ShowEnergyMeter(float e) {
  SetHorizontalScale(energyMeterFill.Get(), Clamp01(e));
  if (UiImage* fill = energyMeterFill.Get()) fill->color = EnergyMeterColor(ConstantsController::Shared().ui.energyMeterColors, e);
}

void GameplayHUDMenuViewController::ShowEnergyChange(float e) {
  const float shown = Clamp01(e);
  // Energy has to have risen since the last frame, and the delay must have run out. Both sides are
  // clamped, so energy above the maximum never counts as a gain.
  if (previousEnergyValue < shown && particleDelay < 1 && scoreParticle) {
    RectTransform* panel = safeAreaTransform.Get();
    RectTransform* end = energyMeterFillEndPivot.Get();
    if (panel != nullptr && end != nullptr) {
      const Vec2 at = panel->WorldToLocal(end->GetNode().WorldPosition());
      Node& spark = GetScene().Instantiate(*scoreParticle.Get(), &panel->GetNode());
      if (RectTransform* rect = spark.GetComponent<RectTransform>()) {
        // Placed from the panel's centre, whatever anchors the spark was drawn with.
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        // The conversion gives a point in the panel's own coordinates, while the offset counts
        // from the centred anchor. With the centre at (500, 300), a point at (700, 540) gives
        // (200, 240).
        rect->anchoredPosition = at - panel->Rect().Center();
        rect->Layout(panel->Rect());
      }
      particleDelay = kParticleDelayFrames;
    }
  }
  if (std::fabs(shown - kLowEnergy) <= kLowEnergyBand) {
    if (AnimateScale* pulse = energyMeterAnimate.Get()) pulse->TryAnimate();
  }
  // The frame that creates a spark already counts, so 5 becomes 4 at once and the next spark can
  // come five frames later at the earliest.
  particleDelay = std::max(particleDelay - 1, -1);  // below 1 is all that is asked of it
  previousEnergyValue = shown;
}

void GameplayHUDMenuViewController::ShowRunMeter() {
  const PlayerPoints& points = Skater()->points;
  // The width is clamped, so a fill above the maximum does not stretch the bar.
  SetHorizontalScale(runMeterFill.Get(), Clamp01(Ratio(points.specialFill, ConstantsController::Shared().points.maxSpecialFill)));
  Show(runMeterDepletionImage.Get(), points.isSpecialOn);
}

void GameplayHUDMenuViewController::ShowPregamePowerups(const GameplayController& run) {
  // The panel depends on its timer alone, while each button follows its own availability within
  // it.
  Show(pregamePowerupsPanel.Get(), run.PregamePowerupsTimer() > 0.0f);
  Show(headstartButton.Get(), run.IsHeadstartAvailable());
  Show(scoreBoostButton.Get(), run.IsScoreBoosterAvailable());
}

void GameplayHUDMenuViewController::ShowPowerups() {
  const PlayerPoints& points = Skater()->points;
  struct Powerup {
    RectTransform* panel;
    RectTransform* fill;
    float timeLeft;
    float length;
  };
  // The index links each entry to shown and places, so the order here is also the stacking order.
  // The hoverboard's panel shows the super jump time.
  const std::array<Powerup, 5> powerups{{
      {hoverboardPanel.Get(), hoverboardFill.Get(), points.superJumpTimeLeft, superJumpLength},
      {magnetPanel.Get(), magnetFill.Get(), points.coinMagnetTimeLeft, coinMagnetLength},
      {energyPanel.Get(), energyBoostFill.Get(), points.energyBoostTimeLeft, energyBoostLength},
      {multiplierPanel.Get(), multiplierFill.Get(), points.scoreMultiplierTimeLeft, scoreMultiplierLength},
      {shieldPanel.Get(), shieldFill.Get(), points.shieldTimeLeft, shieldLength},
  }};
  std::array<bool, 5> shown{};
  for (size_t i = 0; i < powerups.size(); ++i) {
    // With 4 s left of 10, the fill is scaled to 0.4.
    SetHorizontalScale(powerups[i].fill, Ratio(powerups[i].timeLeft, powerups[i].length));
    shown[i] = powerups[i].timeLeft > 0.0f;
  }
  const auto places = StackPowerupPanels(shown);
  // A second pass is needed because a panel's place depends on which panels before it are shown. A
  // hidden panel has no place and keeps its last position.
  for (size_t i = 0; i < powerups.size(); ++i) {
    RectTransform* panel = powerups[i].panel;
    if (panel == nullptr) continue;
    Show(panel, shown[i]);
    if (places[i]) panel->anchoredPosition = handedness_.OnHandSide(*panel, *places[i]);
  }
}

void GameplayHUDMenuViewController::ShowManualBar() {
  const PlayerPoints& points = Skater()->points;
  const float manualTime = ConstantsController::Shared().player.ManualTime();
  // With an allowance of 2 s, the bar appears once less than 1.99 s is left. The margin absorbs
  // small differences from the full value.
  if (points.manualTimeLeft >= manualTime - kManualFullMargin) {
    Show(manualBarImage.Get(), false);
    return;
  }
  Show(manualBarImage.Get(), true);
  // The index is used only when it is present and inside the combo's stack; otherwise the bar
  // counts as idle and is drawn at half opacity.
  const bool inManual = points.currentTrick && *points.currentTrick < points.currentCombo.stack.size() &&
                        points.currentCombo.stack[*points.currentTrick].type == TrickType::Manual;
  const float alpha = inManual ? kManualActiveAlpha : kManualIdleAlpha;
  SetAlpha(manualBarImage.Get(), alpha);
  SetAlpha(manualFillImage.Get(), alpha);
  SetAlpha(manualBackgroundImage.Get(), alpha);
  SetHorizontalScale(manualFill.Get(), Ratio(points.manualTimeLeft, manualTime));
}

void GameplayHUDMenuViewController::RunPlayerControls() {
  const Input& input = Input::Shared();
  const HudPlayerControls::Pointer pointer{input.PointerPressed(), input.PointerHeld(), input.PointerReleased(),
                                           input.PointerPosition()};
  // Needs wiring_.controls, which Subscribe and Unsubscribe set and clear together with the run
  // that UpdateFrame has tested.
  wiring_.controls->UpdateFrame(pointer, static_cast<float>(Device::Shared().ScreenWidth()), Time::Shared().FrameTime());
}

void GameplayHUDMenuViewController::HoldBackScore(float frameTime) {
  // While a new combo is building, this returns before the release below, so points of the
  // previous combo stay held back until the new one ends.
  if (Skater()->points.currentCombo.Size() > 0) {
    SetText(multiplierText.Get(), "");
    return;
  }
  trickList_.pastTrickItemsTimeLeft = std::max(trickList_.pastTrickItemsTimeLeft - frameTime, -1.0f);
  if (trickList_.pastTrickItemsTimeLeft > 0.0f) return;
  SetText(multiplierText.Get(), "");
  // With a score of 1250 and an offset of 250, the text reads 1000 until this sets the offset to
  // 0, then 1250. The test lets the pulse start once per release and not on every later frame.
  if (trickList_.addScoreOffset != 0) {
    trickList_.addScoreOffset = 0;
    if (AnimateScale* pulse = scoreTextAnimation.Get()) pulse->Animate();
  }
}

void GameplayHUDMenuViewController::ShowTexts() {
  const Player& skater = *Skater();
  SetText(scoreText.Get(), std::to_string(skater.points.score - trickList_.addScoreOffset));
  SetText(coinText.Get(), std::to_string(skater.coins));
  SetText(dailyChallengeText.Get(), std::to_string(skater.food));
}

// ---- actions ----

void GameplayHUDMenuViewController::Action_Pause() {
  // Comes before both ways out, so a touch begun on the HUD is not carried over. The controls are
  // missing when there was no run to subscribe to.
  if (wiring_.controls != nullptr) wiring_.controls->ForgetTouch();
  // While a replay plays, pausing skips the rest of it.
  if (WatchedReplay& replay = WatchedReplay::Shared(); replay.IsPlaying()) {
    replay.Stop();
    PerformSegue(replayEndSegue);
    return;
  }
  // The run is paused before the pause menu is opened over it.
  if (GameplayController* run = wiring_.run.Get()) run->PauseGame();
  PerformSegue(pauseSegue);
}

void GameplayHUDMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  Action_Pause();
}

void GameplayHUDMenuViewController::Action_ScoreBooster() {
  if (WatchedReplay::Shared().IsPlaying()) return;  // the recording took its own offers
  // With none owned, the button leads to the score booster menu instead of switching one on.
  if (GameData::Shared()->ScoreBoosters.Value() <= 0) {
    PerformSegue(scoreBoosterSegue);
  } else if (GameplayController* run = wiring_.run.Get()) {
    run->EnableScoreBooster(true);
    // The labels are not refreshed by the frame, so the counts are read again after use.
    ShowPregameCounts();
  }
}

void GameplayHUDMenuViewController::Action_Headstart() {
  if (WatchedReplay::Shared().IsPlaying()) return;  // the recording took its own offers
  // Same rule as for the score booster: none owned opens the headstart menu, otherwise the run is
  // asked to start one.
  if (GameData::Shared()->Headstarts.Value() <= 0) {
    PerformSegue(headstartSegue);
  } else if (GameplayController* run = wiring_.run.Get()) {
    run->EnableHeadstart(true);
    ShowPregameCounts();
  }
}

// ---- events ----

void GameplayHUDMenuViewController::OnPlayerLost() {
  DevLog::Trace("Lose");
  // The controls need no test here, because Subscribe makes them before connecting this handler
  // and Unsubscribe disconnects it before releasing them.
  wiring_.controls->OnPlayerLost();
}

void GameplayHUDMenuViewController::OnReviveShouldOpen() {
  wiring_.controls->ForgetTouch();
  PerformSegue(gameOverSegue);
}

void GameplayHUDMenuViewController::OnGameDidReset() {
  wiring_.controls->OnGameDidReset();
  SetText(multiplierText.Get(), "");
  // The rows do not clear this themselves. An offset left from the last run would be subtracted
  // from the new run's score.
  trickList_.addScoreOffset = 0;
  trickList_.ResetComboBoxes();
}

void GameplayHUDMenuViewController::OnFocusOrBackground(bool away) {
  // Only going away pauses; coming back does nothing, so the player resumes from the menu. The
  // event is ignored while the HUD is not open or the tuning switches this off.
  if (away && IsHierarchyOpen() && ConstantsController::Shared().scene.focusCanPauseGame) Action_Pause();
}

}  // namespace gv
