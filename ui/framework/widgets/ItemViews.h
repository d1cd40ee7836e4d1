#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

class RectTransform;
class UiButton;
class UiImage;
class UiText;
class Switch;
class VerticalTableButton;

// Plain holders of a table row's parts. The screens that make the rows fill them; the rows do
// nothing by themselves.

/// A statistic's name and amount.
class StatItemView final : public ComponentOf<StatItemView> {
 public:
  static constexpr std::string_view kTypeName = "StatItemView";
  CompRef<UiText> statName;
  CompRef<UiText> statAmount;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(statName);
    v.Visit(statAmount);
  }
};

/// A statistic of the run that just ended.
class GameStatItem final : public ComponentOf<GameStatItem> {
 public:
  static constexpr std::string_view kTypeName = "GameStatItem";
  CompRef<UiText> statName;
  CompRef<UiText> amount;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(statName);
    v.Visit(amount);
  }
};

/// A mission: what to do, its prize, the skip button and the progress bar.
class MissionsItemPanel final : public ComponentOf<MissionsItemPanel> {
 public:
  static constexpr std::string_view kTypeName = "MissionsItemPanel";
  CompRef<RectTransform> rectTransform;
  CompRef<UiText> descriptionText;
  CompRef<UiText> prizeText;
  CompRef<UiButton> skipButton;
  CompRef<RectTransform> barFill;
  CompRef<UiImage> barFillImage;
  bool isBeingReplaced = false;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(rectTransform);
    v.Visit(descriptionText);
    v.Visit(prizeText);
    v.Visit(skipButton);
    v.Visit(barFill);
    v.Visit(barFillImage);
  }
};

/// A setting with its switch.
class SettingsItemPanel final : public ComponentOf<SettingsItemPanel> {
 public:
  static constexpr std::string_view kTypeName = "SettingsItemPanel";
  CompRef<Switch> switchButton;
  void VisitRefs(RefVisitor& v) override { v.Visit(switchButton); }
};

/// One leaderboard entry.
class LeaderboardEntryItem final : public ComponentOf<LeaderboardEntryItem> {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardEntryItem";
  CompRef<UiText> rankText;
  CompRef<UiImage> rankImage;
  CompRef<UiText> nameText;
  CompRef<UiText> scoreText;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(rankText);
    v.Visit(rankImage);
    v.Visit(nameText);
    v.Visit(scoreText);
  }
};

/// An upgrade for sale, with its level bar. The saved value it shows is bound by its screen.
class UpgradeTableItemView final : public ComponentOf<UpgradeTableItemView> {
 public:
  static constexpr std::string_view kTypeName = "UpgradeTableItemView";
  CompRef<VerticalTableButton> button;
  CompRef<UiText> priceText;
  CompRef<UiText> nameText;
  CompRef<UiText> description;
  CompRef<UiImage> fill;
  CompRef<UiImage> image;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(button);
    v.Visit(priceText);
    v.Visit(nameText);
    v.Visit(description);
    v.Visit(fill);
    v.Visit(image);
  }
};

/// A consumable for sale with the amount owned. The saved value it shows is bound by its screen.
class ConsumableTableItemView final : public ComponentOf<ConsumableTableItemView> {
 public:
  static constexpr std::string_view kTypeName = "ConsumableTableItemView";
  CompRef<VerticalTableButton> button;
  CompRef<UiText> priceText;
  CompRef<UiText> nameText;
  CompRef<UiText> description;
  CompRef<UiText> amountText;
  CompRef<UiImage> image;
  void VisitRefs(RefVisitor& v) override {
    v.Visit(button);
    v.Visit(priceText);
    v.Visit(nameText);
    v.Visit(description);
    v.Visit(amountText);
    v.Visit(image);
  }
};

}  // namespace gv
