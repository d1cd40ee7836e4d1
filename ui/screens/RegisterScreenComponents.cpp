/*
 * Fills the component registry with a reader for each screen and screen helper listed here, after
 * the localisation components. There are two ways in: the plain Register call for a class that
 * needs no extra step, and a helper for a screen that declares a field table of its own and must
 * have the common screen fields read as well. The registry is the only state touched. A new screen
 * needs its include and one registration here, and the choice between the two forms decides which
 * fields its layout can set.
 */
#include "ui/screens/RegisterScreenComponents.h"

#include "core/templates/ComponentRegistry.h"
#include "core/templates/ReadContext.h"
#include "localisation/TranslationController.h"
#include "ui/screens/ads/HouseAdMenuViewController.h"
#include "ui/screens/cloud/CloudConfirmMenuViewController.h"
#include "ui/screens/cloud/CloudConflictMenuViewController.h"
#include "ui/screens/cloud/CloudRootMenuViewController.h"
#include "ui/screens/cloud/CloudUpdateMenuViewController.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/gameend/ShadowFollower.h"
#include "ui/screens/hud/GameplayHUDMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"
#include "ui/screens/leaderboard/LeaderboardsTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesDailyChallengeTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMenuViewController.h"
#include "ui/screens/objectives/ObjectivesMissionsTabMenuViewController.h"
#include "ui/screens/objectives/ObjectivesPopupMenuViewController.h"
#include "ui/screens/objectives/SkipMissionMenuViewController.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/runflow/GameplayHUDRootMenuViewController.h"
#include "ui/screens/runflow/GameplayHeadstartMenuViewController.h"
#include "ui/screens/runflow/GameplayReviveMenuViewController.h"
#include "ui/screens/runflow/GameplayRootMenuViewController.h"
#include "ui/screens/runflow/GameplayScoreBoosterMenuViewController.h"
#include "ui/screens/runflow/PauseMenuViewController.h"
#include "ui/screens/shop/BoardsTabMenuViewController.h"
#include "ui/screens/shop/FreeOfferPopupMenuViewController.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"
#include "ui/screens/shop/ShopTabMenuViewController.h"
#include "ui/screens/startup/AdsAnalyticsMenuViewController.h"
#include "ui/screens/shop/SkaterTabMenuViewController.h"
#include "ui/screens/shop/SkatersTabMenuViewController.h"
#include "ui/screens/startup/LoadingMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/NewUserMenuViewController.h"
#include "ui/screens/startup/PreloadMenuViewController.h"
#include "ui/screens/startup/RootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"
#include "ui/screens/startup/SplashMenuViewController.h"
#include "ui/screens/startup/VerifyAnalyticsMenuViewController.h"
#include "ui/screens/tutorial/TutorialGestureHint.h"
#include "ui/screens/tutorial/TutorialGrabTrickMenuViewController.h"
#include "ui/screens/tutorial/TutorialJumpMenuViewController.h"
#include "ui/screens/tutorial/TutorialKickFlipMenuViewController.h"
#include "ui/screens/tutorial/TutorialManualMenuViewController.h"
#include "ui/screens/tutorial/TutorialRootMenuViewController.h"
#include "ui/screens/tutorial/TutorialStartMenuViewController.h"
#include "ui/screens/tutorial/TutorialSteerMenuViewController.h"
#include "ui/screens/upgrades/PowerupUpgradesSegmentMenuViewController.h"
#include "ui/screens/upgrades/UpgradesSegmentMenuViewController.h"
#include "ui/screens/settings/PlayerStatsMenuViewController.h"
#include "ui/screens/hud/HudCaptions.h"
#include "ui/screens/settings/ComfortSettingsController.h"
#include "ui/screens/settings/ControlsMenuViewController.h"
#include "ui/screens/settings/DisplaySettingsMenuViewController.h"
#include "ui/screens/settings/ReviewAnalyticsMenuViewController.h"
#include "ui/screens/settings/ReviewMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/settings/SaveCodeMenuViewController.h"
#include "ui/screens/settings/SnapshotMenuViewController.h"

namespace gv {

namespace {

/// Registers a screen with fields of its own: its own table, then the screen fields every screen
/// has.
template <typename Screen>
void RegisterScreenWithFields(ComponentRegistry& registry) {
  // The lambda runs when a screen is read, not while it is being registered. It captures nothing,
  // so the registry can keep it after this call has returned without holding on to any local.
  registry.Register<Screen>([](const nlohmann::json& j, Screen& screen, ReadContext& ctx) {
    // A static Fields() in a screen class hides the one it inherits, so the base's table has to be
    // named explicitly. Without this line a screen with its own table would get its own values but
    // none of the fields shared by all screens. Both reads fill the same screen object from the
    // same JSON.
    MenuViewController::Fields().Read(j, screen, ctx);
  });
}

}  // namespace

// The registry belongs to the caller and is only added to here. Each class appears once in the
// list; keep it so when adding or moving an entry.
void RegisterScreenComponents(ComponentRegistry& registry) {
  // The translations and the labels that show them, read by every screen layout.
  RegisterLocalisationComponents(registry);
  // Goes through the helper, so its JSON is read against two tables: its own and the common screen
  // one.
  RegisterScreenWithFields<PreloadMenuViewController>(registry);
  // The plain form passes no extra reader. If a class registered this way later gains its own
  // Fields(), switch it to the helper, or the hidden base table is no longer read for it.
  registry.Register<SplashMenuViewController>();
  RegisterScreenWithFields<LoadingMenuViewController>(registry);
  registry.Register<RootMenuViewController>();
  registry.Register<NavigationRootMenuViewController>();
  // Uses the helper between plain neighbours: the form is chosen class by class, not by the group
  // a screen belongs to.
  RegisterScreenWithFields<RunTabMenuViewController>(registry);
  registry.Register<NewUserMenuViewController>();
  registry.Register<TutorialRootMenuViewController>();
  registry.Register<TutorialStartMenuViewController>();
  registry.Register<TutorialJumpMenuViewController>();
  registry.Register<TutorialKickFlipMenuViewController>();
  registry.Register<TutorialGrabTrickMenuViewController>();
  registry.Register<TutorialManualMenuViewController>();
  registry.Register<TutorialSteerMenuViewController>();
  registry.Register<TutorialGestureHint>();
  registry.Register<VerifyAnalyticsMenuViewController>();
  registry.Register<AdsAnalyticsMenuViewController>();
  // Replacing the helper with the plain call here would still compile, but the common screen
  // fields would be left unread.
  RegisterScreenWithFields<GameplayHUDMenuViewController>(registry);
  registry.Register<GameplayRootMenuViewController>();
  registry.Register<GameplayHUDRootMenuViewController>();
  registry.Register<GameplayCountdownMenuViewController>();
  registry.Register<PauseMenuViewController>();
  registry.Register<GameplayReviveMenuViewController>();
  registry.Register<GameplayHeadstartMenuViewController>();
  registry.Register<GameplayScoreBoosterMenuViewController>();
  registry.Register<NotEnoughCoinsMenuViewController>();
  // HouseAdMenuViewController declares no table: the names its outlets look for are written in the
  // class itself, so the plain form is enough.
  registry.Register<HouseAdMenuViewController>();
  // Its own table holds the statistics keys; the base's fields are read after it.
  registry.Register<GameEndMenuViewController>(
      [](const nlohmann::json& j, GameEndMenuViewController& screen, ReadContext& ctx) {
        // The same second step as in RegisterScreenWithFields, written out for this one screen. A
        // change to how the helper reads the common fields has to be made here too.
        MenuViewController::Fields().Read(j, screen, ctx);
      });
  // The helper is meant for screens alone, since it hands the object to MenuViewController's
  // table; a component that is not a MenuViewController has to use the plain form.
  registry.Register<ShadowFollower>();
  registry.Register<SkaterTabMenuViewController>();
  registry.Register<ShopTabMenuViewController>();
  // This and the next two each bring a table of their own, unlike the two tabs before them.
  RegisterScreenWithFields<SkatersTabMenuViewController>(registry);
  RegisterScreenWithFields<BoardsTabMenuViewController>(registry);
  RegisterScreenWithFields<FreeOfferPopupMenuViewController>(registry);
  registry.Register<ObjectivesPopupMenuViewController>();
  registry.Register<ObjectivesMenuViewController>();
  registry.Register<ObjectivesMissionsTabMenuViewController>();
  RegisterScreenWithFields<ObjectivesDailyChallengeTabMenuViewController>(registry);
  registry.Register<SkipMissionMenuViewController>();
  RegisterScreenWithFields<UpgradesSegmentMenuViewController>(registry);
  RegisterScreenWithFields<PowerupUpgradesSegmentMenuViewController>(registry);
  registry.Register<CloudRootMenuViewController>();
  // The conflict screen has no table, while the confirmation screen below has one, which is why
  // two closely linked screens are registered differently.
  registry.Register<CloudConflictMenuViewController>();
  // Its own table holds cloudDataKey and localDataKey, so a layout can replace the translation
  // keys of both questions; the helper adds the common screen fields to these.
  RegisterScreenWithFields<CloudConfirmMenuViewController>(registry);
  registry.Register<CloudUpdateMenuViewController>();
  registry.Register<LeaderboardsTabMenuViewController>();
  RegisterScreenWithFields<LeaderboardMenuViewController>(registry);
  registry.Register<SettingsMenuViewController>();
  registry.Register<ReviewAnalyticsMenuViewController>();
  RegisterScreenWithFields<ReviewMenuViewController>(registry);
  RegisterScreenWithFields<PlayerStatsMenuViewController>(registry);
  registry.Register<SnapshotMenuViewController>();
  registry.Register<DisplaySettingsMenuViewController>();
  registry.Register<ComfortSettingsController>();
  registry.Register<HudCaptions>();
  // The last two have their own tables again and so need the helper.
  RegisterScreenWithFields<ControlsMenuViewController>(registry);
  RegisterScreenWithFields<SaveCodeMenuViewController>(registry);
}

}  // namespace gv
