#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/gameend/GameEndMenuViewController.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/runflow/ScreenEventToken.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

namespace gv {

/// The revive offer after the final crash: revive for coins or by a rewarded video while the
/// revive timer runs down, or see the run end when it runs out. The timer is held full while the
/// video plays (the run paused meanwhile) and stands still while the not-enough-coins notice is
/// open.
class GameplayReviveMenuViewController final : public MenuViewControllerOf<GameplayReviveMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "GameplayReviveMenuViewController";
  /// The revive's offer identifier on the rewarded-offer controller.
  static constexpr const char* rewardAdRewardType = "Revive";

  Outlet<UiImage> timer{"Revive Panel", "Timer"};
  Outlet<UiButton> videoAdButton{"Revive Panel", "Video Button"};
  Outlet<UiButton> buyButton{"Revive Panel", "Buy Button"};
  MenuSegue<GameEndMenuViewController> gameEndSegue{"Game_End"};
  MenuSegue<GameplayCountdownMenuViewController> resumeGameSegue;
  MenuSegue<NotEnoughCoinsMenuViewController> nsfSegue;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void OnDestroy() override;

  void Action_Video();
  void Action_Buy();

 private:
  void AwardPrizeForAd(const std::string& rewardName);
  void Revive();
  /// A rewarded video on screen holds the timer full and the run paused; after it the run goes on.
  void HoldForVideo();
  /// The timer runs while no notice covers the offer; its end is the run's end.
  void FollowReviveTimer();

  ScreenEventToken award_;
};

}  // namespace gv
