#pragma once

#include <string>

#include "core/ui/UiButton.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/screens/runflow/GameplayCountdownMenuViewController.h"
#include "ui/screens/runflow/ScreenEventToken.h"
#include "ui/screens/shop/NotEnoughCoinsMenuViewController.h"

namespace gv {

class GameplayController;

/// A pre-run powerup offered while none is owned: buy it for coins, earn it by a rewarded video,
/// or leave. The run stands still while the offer is open, and every way out goes through the
/// countdown. A powerup paid here is started without touching the saved stock.
///
/// The headstart and the score-booster offers differ only in their panel, price, video reward
/// name and the powerup they start (the overrides below).
class PregameOfferMenuViewController : public MenuViewController {
 public:
  /// panelName: the node under the safe area that holds the offer's buttons.
  explicit PregameOfferMenuViewController(const std::string& panelName);

  Outlet<UiButton> exitButton;
  Outlet<UiButton> videoAdButton;
  Outlet<UiButton> buyButton;
  MenuSegue<GameplayCountdownMenuViewController> resumeGameSegue;
  MenuSegue<NotEnoughCoinsMenuViewController> nsfSegue;

  bool didReceiveReward = false;  ///< the video of this offer granted its reward since it opened

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void OnDestroy() override;

  void Action_Video();
  void Action_Buy();
  void Action_Exit();

 protected:
  /// Coins the powerup costs here.
  virtual int Price() const = 0;
  /// The reward name the offer's video is shown with.
  virtual const std::string& RewardName() const = 0;
  /// Starts the powerup, paid here rather than taken from the stock.
  virtual void Grant(GameplayController& run) const = 0;

 private:
  void OnAdWatched();
  void OnAdClosed();
  void GrantAndResume();

  ScreenEventToken watched_;
  ScreenEventToken closed_;
};

}  // namespace gv
