#pragma once

#include <string>

namespace gv {

/// Coin prices of purchases made during a run.
struct VirtualProductsModule {
  int revivePrice = 1000;  ///< coins charged for a revive
};

/// Configured service values: links and ad-network identifiers.
struct AppDataModule {
  std::string privacyPolicyLink;
  std::string eulaLink;
  std::string moreGamesLink;
  std::string googleAdsID;
  std::string googleAdBanner;
  std::string googleAdInterstitial;
  std::string appIdentifier;  ///< the application's store identifier
  std::string appStoreLink;   ///< the game's page in the app store, where an update is found

  const std::string& appID() const { return appIdentifier; }
  const std::string& appStoreURL() const { return appStoreLink; }
};

/// Rewarded-ad placements.
struct RewardAdsModule {
  std::string defaultRewardedAdID;
  std::string reviveAd = "RewardAd_Revive";
  std::string headstartAd = "RewardAd_Headstart";
  std::string scoreBoosterAd = "RewardAd_Score Booster";
  std::string skipMissionAd = "RewardAd_Skip Mission";
};

struct LeaderboardsDataModule {
  std::string trophy1Sprite, trophy2Sprite, trophy3Sprite;
  std::string highScoreLeaderboardId;  ///< the high-score leaderboard at the game service
  std::string bestComboLeaderboardId;  ///< the leaderboard of the players' best combos

  const std::string& gameplay() const { return highScoreLeaderboardId; }
  const std::string& combo() const { return bestComboLeaderboardId; }
};

}  // namespace gv
