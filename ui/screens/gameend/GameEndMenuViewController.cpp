/*
 * Settles a finished run and then shows it. Opening by the run-end segue leads into SettleRun,
 * which copies the skater's points into members; the leaderboard posts, the daily ride and the
 * saved statistics all read those copies, so the capture has to come first. Opening by another way
 * leaves the members and the shown models untouched. After that, UpdateFrame reacts to the state
 * of the missions and the popups each frame, and the button actions lead on to a new run, the menu
 * or a replay of the settled recording.
 */
#include "ui/screens/gameend/GameEndMenuViewController.h"

#include <algorithm>
#include <string_view>

#include "audio/SoundPlayer.h"
#include "core/animation/AnimationSystem.h"
#include "core/animation/Animator.h"
#include "core/engine/LazyShared.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/AnalyticsReporter.h"
#include "progression/DailyRideController.h"
#include "progression/Boards.h"
#include "progression/MissionsController.h"
#include "progression/Skaters.h"
#include "run/control/GameplayController.h"
#include "run/ghost/GhostRider.h"
#include "run/ghost/GhostTrackRecorder.h"
#include "run/replay/RecordingFormat.h"
#include "run/replay/WatchedReplay.h"
#include "run/skater/CharacterVariation.h"
#include "run/tuning/ConstantsController.h"
#include "services/ads/GoogleAdsController.h"
#include "services/analytics/Analytics.h"
#include "services/gameservices/GameServicesController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

// The links to this screen from screens that declare it without its class.
template class MenuSegue<GameEndMenuViewController>;

namespace {

constexpr std::string_view kLog = "GameEndMenuViewController";
/// The node of a skater model the shadow stays under.
constexpr std::string_view kShadowBone = "Hips";

/// The run-end counter of interstitials, alive as long as the game (a fresh one per engine).
struct InterstitialWait {
  // Counts down 2, 1, 0: the run end that reaches 0 asks for the ad and sets it back to 2.
  int runsLeft = GameEndMenuViewController::kRunsPerInterstitial;
};

// Covers both a scene with no run controller and a run with no skater, so one null check is enough
// for the caller. A non-null result also means that GameplayController::Shared() is not null,
// which SettleRun relies on when it reads the recorder.
const Player* RunSkater() {
  const GameplayController* run = GameplayController::Shared();
  return run != nullptr ? run->player.Get() : nullptr;
}

/// The first node named name at or below node, depth first.
Node* FindDescendant(Node& node, std::string_view name) {
  if (node.Name() == name) return &node;
  for (Node* child : node.Children()) {
    if (Node* found = FindDescendant(*child, name)) return found;
  }
  // With no match in this branch, nullptr lets the caller's loop go on to the next child.
  return nullptr;
}

/// A copy of a catalogue model standing at the root's origin, or nullptr (logged) without one.
Node* PlaceModel(Node& root, const TemplateRef& prefab, const std::string& what) {
  if (prefab.Get() == nullptr) {
    DevLog::Error(kLog, what + " has no shop model \"" + prefab.name + "\"; it is not shown");
    return nullptr;
  }
  Node& model = root.GetScene().Instantiate(*prefab.Get(), &root);
  // Set after the copy is made, so a placement authored in the shop template does not shift the
  // model away from the root.
  model.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
  return &model;
}

// Does nothing for a null model, a node without an animator, a missing animation system or an
// empty controller name, so callers can pass on the result of PlaceModel unchecked.
void GiveController(Node* model, const std::string& controller) {
  Animator* animator = model != nullptr ? model->GetComponent<Animator>() : nullptr;
  AnimationSystem* animation = AnimationSystem::Shared();
  if (animator == nullptr || animation == nullptr || controller.empty()) return;
  animator->SetController(animation->Library().Controller(controller));
}

void SetText(const Outlet<UiText>& label, int amount) {
  if (UiText* text = label.Get()) text->text = std::to_string(amount);
}

// Upper bounds are inclusive: 50000 is still in the first bucket, 50001 and 100000 are in the
// second, and 100001 is in the last.
const char* ScoreBucket(int score) {
  if (score <= 50000) return "0_50000";
  if (score <= 100000) return "50000_100000";
  return "100000_plus";
}

/// Runs played are reported at every 5th up to 50, every 10th up to 500, then every 20th.
bool IsGamesPlayedMilestone(int gamesPlayed) {
  // The bounds belong to the finer step: 50 is reported, then 60 but not 55; 500 is reported, then
  // 520 but not 510.
  if (gamesPlayed <= 50) return gamesPlayed % 5 == 0;
  if (gamesPlayed <= 500) return gamesPlayed % 10 == 0;
  return gamesPlayed % 20 == 0;
}

}  // namespace

const FieldTable<GameEndMenuViewController>& GameEndMenuViewController::Fields() {
  static const FieldTable<GameEndMenuViewController> table{
      Field("distanceKey", &GameEndMenuViewController::distanceKey),
      Field("grindKey", &GameEndMenuViewController::grindKey),
      Field("grabKey", &GameEndMenuViewController::grabKey),
      Field("flipTrickKey", &GameEndMenuViewController::flipTrickKey),
      Field("manualKey", &GameEndMenuViewController::manualKey),
  };
  return table;
}

// Outlets, segues and run state are not in this list, so a copy starts with their in-class
// defaults. Copying the model references would leave two screens destroying the same nodes. A new
// authored field has to be added here by hand, or copies silently get its default.
GameEndMenuViewController::GameEndMenuViewController(const GameEndMenuViewController& other)
    : MenuViewControllerOf<GameEndMenuViewController>(other),
      distanceKey(other.distanceKey),
      grindKey(other.grindKey),
      grabKey(other.grabKey),
      flipTrickKey(other.flipTrickKey),
      manualKey(other.manualKey) {}

// Returns a reference into the shared object, so the countdown in ReviewOrInterstitial carries
// over from one run to the next and is common to every instance of this screen.
int& GameEndMenuViewController::AdWaitCounter() { return LazyShared<InterstitialWait>::Get()->runsLeft; }

void GameEndMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  // Pointers to the common base let outlets of different widget types go through one loop.
  for (OutletWrapper* outlet : std::initializer_list<OutletWrapper*>{
           &shareButton, &restartButton, &quitButton, &statTable, &scoreText, &bestComboText, &coinsText,
           &extraCoinsText, &watchReplayButton, &characterRoot, &shadowTransform}) {
    members.Add(*outlet);
  }
  members.Add(restartSegue);
  members.Add(watchReplaySegue);
  members.Add(quitSegue);
  members.Add(missionsSegue);
  members.Add(reviewSegue);
}

// Each outlet is checked on its own, so a layout without one of the buttons loses that action and
// keeps the rest.
void GameEndMenuViewController::Setup() {
  MenuViewController::Setup();
  if (UiButton* button = shareButton.Get()) button->OnClick.Subscribe([this] { Action_Share(); });
  if (UiButton* button = restartButton.Get()) button->OnClick.Subscribe([this] { Action_Restart(); });
  if (UiButton* button = quitButton.Get()) button->OnClick.Subscribe([this] { Action_Quit(); });
  if (UiButton* button = watchReplayButton.Get()) button->OnClick.Subscribe([this] { Action_WatchReplay(); });
  if (VerticalTableView* table = statTable.Get()) table->Initialize();
}

void GameEndMenuViewController::WillOpenWithSegue(MenuSegueWrapper& segue) {
  MenuViewController::WillOpenWithSegue(segue);
  // Tested before the segue's identifier, so coming back from a replay never reaches SettleRun;
  // settling the same run again would bank its coins and add its totals a second time.
  if (WatchedReplay& replay = WatchedReplay::Shared(); replay.IsPlaying()) {
    // The replay ran out (or was skipped): the results shown are still the settled run's.
    replay.Stop();
    SoundPlayer::Shared().PlayMusic(MusicType::Menu);
    return;
  }
  if (segue.GetIdentifier() == kGameEndIdentifier) SettleRun();
}

// Must run once per run, because coins, totals and the run count are added and not replaced.
// Without a skater it returns before anything is shown or saved.
void GameEndMenuViewController::SettleRun() {
  const Player* skater = RunSkater();
  if (skater == nullptr) {
    DevLog::Error(kLog, "no run to settle: the scene has no run controller with a skater");
    return;
  }
  const PlayerPoints& points = skater->points;
  GameData& data = *GameData::Shared();

  SoundPlayer::Shared().PlayMusic(MusicType::Menu);
  // May be empty when there is no recording; the replay button is then hidden, and
  // Action_WatchReplay returns early as well.
  settledRun = GameplayController::Shared()->Recorder().LastRun();
  if (UiButton* button = watchReplayButton.Get()) TrySetActive(button->GetNode(), settledRun.has_value());
  ShowCharacter();
  FillStatTable(points);
  // Missions close the run before anything is stored, so a one-run mission starts the next run
  // from nothing.
  MissionsController::Shared().ReportGameEnded();
  SetText(scoreText, points.score);
  SetText(bestComboText, points.bestComboPoints);
  SetText(coinsText, skater->coins);

  const int coins = skater->coins;
  // Adds to the saved total: 120 coins saved and 35 collected become 155.
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(data.CoinAmount.Value() + coins); });

  // Has to come before the branch below: both paths use the captured values, and the daily ride
  // then replaces highScore with the saved one, so SaveStatistics writes the old high score back
  // unchanged.
  CaptureRunValues(points);
  DailyRideController& daily = DailyRideController::Shared();
  if (daily.IsRiding()) {
    // The daily ride has its own best and its own board; the all-time boards and high score stay
    // as they were.
    highScore = data.HighScore.Value();
    GhostTrackRecorder& ghostRecorder = GhostTrackRecorder::Shared();
    // The ghost recording is closed before its track is encoded for SettleRide below. The replay
    // recording stays an empty optional when the run has none.
    ghostRecorder.End();
    std::optional<std::vector<uint8_t>> recording;
    if (settledRun) recording = RecordingFormat::Encode(*settledRun);
    daily.SettleRide(gameScore, recording, ghostRecorder.Track().Encode());
    daily.EndRide();
    GhostRider::Shared().Stop();
  } else {
    PostToLeaderboards();
  }
  // Reports the score of this run, not the high score.
  AnalyticsReporter::Shared().ReportEvent(Analytics::FinalScore_, {ScoreBucket(gameScore)});

  SaveStatistics();
  // Raised before the two calls below, since both read the stored count and expect it to include
  // this run: with 4 saved, the fifth run is reported as 5.
  DB::BatchSave(data, [&] { data.GamesPlayed.SetValue(data.GamesPlayed.Value() + 1); });
  ReportGamesPlayed();
  ReviewOrInterstitial();
}

void GameEndMenuViewController::CaptureRunValues(const PlayerPoints& points) {
  gameLongestGrind = points.longestGrindDistanceInGame;
  // Totals are rounded to whole units with halves going to the even neighbour, so 2.5 gives 2 and
  // 3.5 gives 4. Because the lifetime totals add up these rounded values, halves do not push the
  // sum steadily upward.
  gameTotalGrindDistance = RoundHalfEven(points.totalGrindDistanceInGame);
  gameLongestManual = points.longestManualDistanceInGame;
  gameTotalManualDistance = RoundHalfEven(points.totalManualDistanceInGame);
  gameTricksPerformed = points.tricksPerformedInGame;
  gameHighestMultiplier = points.highestMultiplierInGame;
  gameTotalBails = points.totalBailsInGame;
  gameScore = points.score;
  gameBestCombo = points.bestComboPoints;
  // Already the larger of the saved best and this run: 40000 saved and 52000 scored gives 52000,
  // while a run of 30000 leaves 40000.
  highScore = std::max(GameData::Shared()->HighScore.Value(), gameScore);
}

// Runs before SaveStatistics, so the saved best combo does not include this run yet and has to be
// compared here: 1200 saved and 900 in this run posts 1200.
void GameEndMenuViewController::PostToLeaderboards() const {
  const LeaderboardsDataModule& leaderboards = ConstantsController::Shared().leaderboards;
  DevLog::Trace("Score For Leaderboard: " + leaderboards.gameplay());
  GameServicesController::Shared().PostScoreToLeaderboard(leaderboards.gameplay(), highScore);
  // The combo board, like the score board, gets the player's best so far; a player who has never
  // banked a combo has nothing to show on it.
  const int bestCombo = std::max(GameData::Shared()->StatBestCombo.Value(), gameBestCombo);
  // An empty board ID also skips the post, so tuning without a combo board sends the score alone.
  if (bestCombo > 0 && !leaderboards.combo().empty()) {
    GameServicesController::Shared().PostScoreToLeaderboard(leaderboards.combo(), bestCombo);
  }
}

// Records keep the larger value and totals grow: with a longest grind of 80 and a total of 500
// saved, a run whose longest and total are both 60 leaves 80 and makes 560. The high score is set
// directly, as highScore was settled beforehand.
void GameEndMenuViewController::SaveStatistics() {
  GameData& data = *GameData::Shared();
  const auto keepMax = [](IntValue& stat, int run) { stat.SetValue(std::max(stat.Value(), run)); };
  const auto add = [](IntValue& stat, int run) { stat.SetValue(stat.Value() + run); };
  DB::BatchSave(data, [&] {
    data.HighScore.SetValue(highScore);
    keepMax(data.StatBestCombo, gameBestCombo);
    add(data.StatTotalScore, gameScore);
    keepMax(data.StatLongestGrind, gameLongestGrind);
    add(data.StatTotalGrindDistance, gameTotalGrindDistance);
    keepMax(data.StatLongestManual, gameLongestManual);
    add(data.StatTotalManualDistance, gameTotalManualDistance);
    add(data.StatTricksPerformed, gameTricksPerformed);
    keepMax(data.StatHighestMultiplier, gameHighestMultiplier);
    add(data.StatTotalBails, gameTotalBails);
  });
}

void GameEndMenuViewController::ReportGamesPlayed() {
  const int gamesPlayed = GameData::Shared()->GamesPlayed.Value();
  DevLog::Trace("Games played: " + std::to_string(gamesPlayed));
  if (IsGamesPlayedMilestone(gamesPlayed)) {
    AnalyticsReporter::Shared().ReportEvent(Analytics::GamesPlayed_, {std::to_string(gamesPlayed)});
  }
}

// A run end that opens the review leaves the ad countdown alone. For a new player in one session,
// run 1 takes the counter from 2 to 1, run 2 opens the review, and run 3 takes it to 0, asks for
// the ad and resets it to 2.
void GameEndMenuViewController::ReviewOrInterstitial() {
  GameData& data = *GameData::Shared();
  if (data.GamesPlayed.Value() >= 2 && !data.DidShowReview.Value()) {
    // The review prompt is asked for once.
    PerformSegue(reviewSegue);
    DB::BatchSave(data, [&] { data.DidShowReview.SetValue(true); });
    return;
  }
  int& runsLeft = AdWaitCounter();
  --runsLeft;
  if (runsLeft <= 0) {
    GoogleAdsController::Shared().ShowInterstitial("gameover");
    runsLeft = kRunsPerInterstitial;
  }
}

void GameEndMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  CoinButton::UpdateCoinUI();
  // The label starts hidden and stays so until UpdateExtraCoins is given an amount above 0.
  if (UiText* text = extraCoinsText.Get()) TrySetActive(text->GetNode(), false);
}

void GameEndMenuViewController::UpdateExtraCoins(int extraCoinsEarned) {
  UiText* text = extraCoinsText.Get();
  if (text == nullptr) return;
  // Visibility is set in both cases, so an amount that falls back to 0 hides the label along with
  // its old text.
  TrySetActive(text->GetNode(), extraCoinsEarned > 0);
  if (extraCoinsEarned > 0) text->text = "+ " + std::to_string(extraCoinsEarned);
}

// True also means that the segue has a destination, so GetDefaultFocusedElement can use it without
// another null check. IsReviewOpen gives the same guarantee for the review.
bool GameEndMenuViewController::IsPopupOpen() const {
  const ObjectivesPopupMenuViewController* popup = missionsSegue.Destination();
  return popup != nullptr && popup->IsOpen();
}

bool GameEndMenuViewController::IsReviewOpen() const {
  const ReviewMenuViewController* review = reviewSegue.Destination();
  return review != nullptr && review->IsOpen();
}

// The review is treated like the objectives popup: while either is open, this screen offers no
// widgets of its own, and the default focus comes from the open one, the objectives popup first.
std::vector<FocusableView*> GameEndMenuViewController::GetFocusableViews() {
  if (IsPopupOpen() || IsReviewOpen()) return {};
  return MenuViewController::GetFocusableViews();
}

FocusableView* GameEndMenuViewController::GetDefaultFocusedElement() {
  if (IsPopupOpen()) return missionsSegue.Destination()->GetDefaultFocusedElement();
  if (IsReviewOpen()) return reviewSegue.Destination()->GetDefaultFocusedElement();
  return MenuViewController::GetDefaultFocusedElement();
}

void GameEndMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  const bool popupOpen = IsPopupOpen();
  // Both the models' root and the shadow are switched, so the shadow does not stay behind alone
  // when the skater is hidden.
  const bool skaterHidden = popupOpen || IsReviewOpen();
  if (RectTransform* root = characterRoot.Get()) TrySetActive(root->GetNode(), !skaterHidden);
  if (ShadowFollower* shadow = shadowTransform.Get()) TrySetActive(shadow->GetNode(), !skaterHidden);
  if (UiButton* button = shareButton.Get()) button->interactable = hasScreenshot;
  if (!popupOpen) {
    const MissionsController& missions = MissionsController::Shared();
    for (int i = 0; i < MissionsController::MISSION_COUNT; ++i) {
      if (missions.IsMissionComplete(i)) {
        PerformSegue(missionsSegue);
        // One complete mission is enough to open the popup, so the loop stops at the first. The
        // popupOpen check keeps the segue from being performed again each frame; if a mission is
        // still complete after the popup closes, it opens again.
        break;
      }
    }
  }
  CoinButton::UpdateCoinUI();
}

void GameEndMenuViewController::Action_Restart() {
  SoundPlayer::Shared().PlayMusic(MusicType::Gameplay);
  AnalyticsReporter::Shared().ReportEvent(Analytics::GameRestarted, {});
  if (GameplayController* run = GameplayController::Shared()) run->RestartGame();
  PerformSegue(restartSegue);
  // The picture belongs to the run being left, so it must not make sharing available at the end of
  // the next one.
  hasScreenshot = false;
}

// This ad request does not touch AdWaitCounter, so quitting neither waits for the countdown nor
// restarts it.
void GameEndMenuViewController::Action_Quit() {
  GoogleAdsController::Shared().ShowInterstitial("gameover_home");
  if (GameplayController* run = GameplayController::Shared()) run->ResetGame();
  PerformSegue(quitSegue);
  hasScreenshot = false;
}

void GameEndMenuViewController::Action_WatchReplay() {
  GameplayController* run = GameplayController::Shared();
  if (run == nullptr || !settledRun) return;
  SoundPlayer::Shared().PlayMusic(MusicType::Gameplay);
  // The replay is started before the segue to the HUD. WillOpenWithSegue stops it and brings the
  // menu music back when this screen opens again; settledRun is kept, so the run can be watched
  // more than once.
  WatchedReplay::Shared().Start(*run, *settledRun);
  PerformSegue(watchReplaySegue);
}

// ---- what the screen shows ----

void GameEndMenuViewController::DestroyShownModels() {
  // Loops over the addresses of the members so that clearing the reference after the destroy
  // reaches the member itself; calling this with nothing shown is harmless.
  for (NodeRef* shown : {&currentCharacter, &currentBoard}) {
    if (Node* model = shown->Get()) GetScene().Destroy(*model);
    *shown = {};
  }
}

// The models of the previous settlement go first, even when the root outlet is missing. Skater and
// board are then placed independently under the same root, so a missing skater does not keep the
// board from being shown.
void GameEndMenuViewController::ShowCharacter() {
  DestroyShownModels();
  RectTransform* rootRect = characterRoot.Get();
  if (rootRect == nullptr) return;
  Node& root = rootRect->GetNode();
  const GameData& data = *GameData::Shared();
  const ConstantsController& constants = ConstantsController::Shared();

  const SkaterType skaterType = Skaters::GetCharacterType(data.SelectedCharacter.Value());
  if (const Skater* skater = constants.skaters.Find(skaterType)) {
    Node* model = PlaceModel(root, skater->shopPrefab, "skater " + Skaters::GetID(skaterType));
    currentCharacter = NodeRef(model);
    if (model != nullptr) {
      // The skater's animator is looked up on the model's first child, while the board's is looked
      // up on the model itself.
      GiveController(model->Child(0), constants.skaters.gameEndAnimatorController);
      if (auto* variation = model->GetComponentInChildren<CharacterVariation>(true)) {
        variation->ReloadTexture(data.CharacterColor.Value());
      }
      // If the model has no node of that name, the search gives nullptr and the shadow stops
      // following and stays where it is.
      if (ShadowFollower* shadow = shadowTransform.Get()) shadow->SetTarget(FindDescendant(*model, kShadowBone), &root);
    }
  } else {
    DevLog::Error(kLog, "the catalogue has no skater " + Skaters::GetID(skaterType) + "; none is shown");
  }

  const BoardType boardType = Boards::GetBoardType(data.SelectedBoard.Value());
  if (const Board* board = constants.boards.Find(boardType)) {
    Node* model = PlaceModel(root, board->shopPrefab, "board " + Boards::GetID(boardType));
    currentBoard = NodeRef(model);
    GiveController(model, constants.boards.gameEndAnimatorController);
  } else {
    DevLog::Error(kLog, "the catalogue has no board " + Boards::GetID(boardType) + "; none is shown");
  }
}

void GameEndMenuViewController::FillStatTable(const PlayerPoints& points) {
  statItemCount = 0;
  VerticalTableView* table = statTable.Get();
  // AddStatItem uses the table without a check of its own, so this return has to come before the
  // first row is added.
  if (table == nullptr) return;
  table->DeleteAllItems();
  AddStatItem(distanceKey, points.GetDistancePoints());
  AddStatItem(grindKey, points.GetTotalTrickPoints(TrickType::Grind));
  AddStatItem(grabKey, points.GetTotalTrickPoints(TrickType::Grab));
  AddStatItem(flipTrickKey, points.GetTotalTrickPoints(TrickType::KickFlip));
  AddStatItem(manualKey, points.GetTotalTrickPoints(TrickType::Manual));
  // The rows are instantiated as children of the table, so it rereads its children once all of
  // them are in place.
  table->ReloadItemsFromChildren();
}

void GameEndMenuViewController::AddStatItem(const std::string& key, int amount) {
  const TemplateRef& prefab = ConstantsController::Shared().ui.gameEndStatPrefab;
  if (prefab.Get() == nullptr) {
    DevLog::Error(kLog, "the interface tuning names no statistics row template (gameEndStatPrefab); "
                                     "the row " + key + " is left out");
    return;
  }
  Node& row = GetScene().Instantiate(*prefab.Get(), &statTable->GetNode());
  if (const GameStatItem* item = row.GetComponent<GameStatItem>()) {
    if (UiText* name = item->statName.Get()) name->text = TranslationSource::Shared().GetString(key);
    if (UiText* value = item->amount.Get()) value->text = std::to_string(amount);
  }
  // Counts rows actually placed: it stays 0 without a template, while a row lacking a GameStatItem
  // is still counted though its texts are not filled.
  ++statItemCount;
}

}  // namespace gv
