/*
 * Fills in the price, video reward name and powerup that the shared offer leaves open; buying,
 * watching the video and leaving all run in the base class.
 */
#pragma once

#include "ui/screens/runflow/PregameOfferMenuViewController.h"

namespace gv {

/// The score-booster offer when none is owned.
class GameplayScoreBoosterMenuViewController final : public PregameOfferMenuViewController {
 public:
  static constexpr std::string_view kTypeName = "GameplayScoreBoosterMenuViewController";

  GameplayScoreBoosterMenuViewController() : PregameOfferMenuViewController("Score Booster Panel") {}

  // The base does not supply the type name or the copy, so both are written out here.
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<GameplayScoreBoosterMenuViewController>(*this);
  }

 protected:
  int Price() const override;
  const std::string& RewardName() const override;
  void Grant(GameplayController& run) const override;
};

}  // namespace gv
