#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The names of the events the game reports. A name ending in "_" takes arguments: the
/// controller appends them, joined by "_", to the name it sends.
struct Analytics {
  static constexpr std::string_view AppOpen = "app_open";
  static constexpr std::string_view RewardAd_ = "reward_ad";                  ///< the offer's identifier
  static constexpr std::string_view GameStarted = "game_start";
  static constexpr std::string_view GameRestarted = "game_restart";
  static constexpr std::string_view TutorialSkipped_ = "tutorial_skipped";    ///< the step skipped from
  static constexpr std::string_view GamesPlayed_ = "games_played";            ///< runs played so far
  static constexpr std::string_view CharacterBuy_ = "buy_character";          ///< the skater's id
  static constexpr std::string_view BoardBuy_ = "buy_board";                  ///< the board's id, "gift" for the free one
  static constexpr std::string_view BuyUpgrade_ = "buy_upgrade";              ///< level key, level before
  static constexpr std::string_view BuyConsumable_ = "buy_consumable";        ///< the stock's key
  static constexpr std::string_view FinalScore_ = "game_score";               ///< the score's bucket
  static constexpr std::string_view AdInterstitialWasAvailableAndShown = "ad_int_show";
  static constexpr std::string_view AdInterstitialWasAvailableAndShownSource = "ad_int_show_at";
  static constexpr std::string_view AdInterstitialWasNotAvailableAndNotShown = "ad_int_no_show";
  static constexpr std::string_view AdInterstitialWasNotAvailableAndNotShownSource = "ad_int_no_show_at";
  static constexpr std::string_view AdInterstitialWasRequested = "ad_int_req";
  static constexpr std::string_view InterstitialShown_ = "interstitial_show";
  static constexpr std::string_view InterstitialNotShown_ = "interstitial_no_show";
  static constexpr std::string_view TutorialComplete = "tutorial_complete";

  /// Sends one event through the analytics controller.
  static void ReportEvent(std::string_view fullname, const std::vector<std::string>& args = {});
};

}  // namespace gv
