/*
 * Supplies the price, reward name and grant step of the headstart to the shared pre-run offer
 * screen, along with the name of its panel.
 */
#pragma once

#include "ui/screens/runflow/PregameOfferMenuViewController.h"

namespace gv {

/// The headstart offer when none is owned.
class GameplayHeadstartMenuViewController final : public PregameOfferMenuViewController {
 public:
  static constexpr std::string_view kTypeName = "GameplayHeadstartMenuViewController";

  GameplayHeadstartMenuViewController() : PregameOfferMenuViewController("Headstart Panel") {}

  std::string_view TypeName() const override { return kTypeName; }
  // Copies the complete object as this class, so that the clone keeps the headstart overrides.
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<GameplayHeadstartMenuViewController>(*this);
  }

 protected:
  int Price() const override;
  const std::string& RewardName() const override;
  void Grant(GameplayController& run) const override;
};

}  // namespace gv
