#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The names of the events the game reports. A name ending in "_" takes arguments: the
/// controller appends them, joined by "_", to the name it sends.
struct Analytics {
  static constexpr const char* AppOpen = "app_open";
  static constexpr const char* RewardAd_ = "reward_ad";                  ///< the offer's identifier
  static constexpr const char* GameStarted = "game_start";
  static constexpr const char* GameRestarted = "game_restart";
  static constexpr const char* TutorialSkipped_ = "tutorial_skipped";    ///< the step skipped from
  static constexpr const char* GamesPlayed_ = "games_played";            ///< runs played so far
  static constexpr const char* CharacterBuy_ = "buy_character";          ///< the skater's id
  static constexpr const char* BoardBuy_ = "buy_board";                  ///< the board's id, "gift" for the free one
  static constexpr const char* BuyUpgrade_ = "buy_upgrade";              ///< level key, level before
  static constexpr const char* BuyConsumable_ = "buy_consumable";        ///< the stock's key
  static constexpr const char* FinalScore_ = "game_score";               ///< the score's bucket
  static constexpr const char* AdInterstitialWasAvailableAndShown = "ad_int_show";
  static constexpr const char* AdInterstitialWasAvailableAndShownSource = "ad_int_show_at";
  static constexpr const char* AdInterstitialWasNotAvailableAndNotShown = "ad_int_no_show";
  static constexpr const char* AdInterstitialWasNotAvailableAndNotShownSource = "ad_int_no_show_at";
  static constexpr const char* AdInterstitialWasRequested = "ad_int_req";
  static constexpr const char* InterstitialShown_ = "interstitial_show";
  static constexpr const char* InterstitialNotShown_ = "interstitial_no_show";
  static constexpr const char* TutorialComplete = "tutorial_complete";

  /// Sends one event through the analytics controller.
  static void ReportEvent(std::string_view fullname, const std::vector<std::string>& args = {});
};

}  // namespace gv
