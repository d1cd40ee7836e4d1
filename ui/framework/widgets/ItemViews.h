#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class RectTransform;
class UiButton;
class UiImage;
class UiText;
class Switch;
class VerticalTableButton;

// Plain holders of a table row's parts. The screens that make the rows fill them; the rows do
// nothing by themselves.

/// One trick of the HUD's combo rows: its kind's name and icon on a background.
class TrickItemView final : public ComponentOf<TrickItemView> {
 public:
  static constexpr std::string_view kTypeName = "TrickItemView";
  static const FieldTable<TrickItemView>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<RectTransform> rectTransform;
  CompRef<UiImage> background;
  CompRef<UiText> trickText;
  CompRef<UiImage> trickImage;
};

/// The box under a HUD combo row: "points x tricks" while the combo runs, "+ total" once banked.
class ComboBoxView final : public ComponentOf<ComboBoxView> {
 public:
  static constexpr std::string_view kTypeName = "ComboBoxView";
  static const FieldTable<ComboBoxView>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<RectTransform> rectTransform;
  CompRef<UiText> trickComboText;
  CompRef<UiText> totalValueText;
  CompRef<UiImage> background;
};

/// A statistic's name and amount.
class StatItemView final : public ComponentOf<StatItemView> {
 public:
  static constexpr std::string_view kTypeName = "StatItemView";
  static const FieldTable<StatItemView>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiText> statName;
  CompRef<UiText> statAmount;
};

/// A statistic of the run that just ended.
class GameStatItem final : public ComponentOf<GameStatItem> {
 public:
  static constexpr std::string_view kTypeName = "GameStatItem";
  static const FieldTable<GameStatItem>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiText> statName;
  CompRef<UiText> amount;
};

/// A mission: what to do, its prize, the skip button and the progress bar.
class MissionsItemPanel final : public ComponentOf<MissionsItemPanel> {
 public:
  static constexpr std::string_view kTypeName = "MissionsItemPanel";
  static const FieldTable<MissionsItemPanel>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<RectTransform> rectTransform;
  CompRef<UiText> descriptionText;
  CompRef<UiText> prizeText;
  CompRef<UiButton> skipButton;
  CompRef<RectTransform> barFill;
  CompRef<UiImage> barFillImage;
  bool isBeingReplaced = false;
};

/// A setting with its switch.
class SettingsItemPanel final : public ComponentOf<SettingsItemPanel> {
 public:
  static constexpr std::string_view kTypeName = "SettingsItemPanel";
  static const FieldTable<SettingsItemPanel>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<Switch> switchButton;
};

/// One leaderboard entry.
class LeaderboardEntryItem final : public ComponentOf<LeaderboardEntryItem> {
 public:
  static constexpr std::string_view kTypeName = "LeaderboardEntryItem";
  static const FieldTable<LeaderboardEntryItem>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<UiText> rankText;
  CompRef<UiImage> rankImage;
  CompRef<UiText> nameText;
  CompRef<UiText> scoreText;
  CompRef<UiImage> ownRowMark;  ///< shown on the signed-in player's own entries
};

/// An upgrade for sale, with its level bar. The saved value it shows is bound by its screen.
class UpgradeTableItemView final : public ComponentOf<UpgradeTableItemView> {
 public:
  static constexpr std::string_view kTypeName = "UpgradeTableItemView";
  static const FieldTable<UpgradeTableItemView>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<VerticalTableButton> button;
  CompRef<UiText> priceText;
  CompRef<UiText> nameText;
  CompRef<UiText> description;
  CompRef<UiImage> fill;
  CompRef<UiImage> image;
  CompRef<UiText> maxText;  ///< the label a fully upgraded row shows in place of its button
};

/// A consumable for sale with the amount owned. The saved value it shows is bound by its screen.
class ConsumableTableItemView final : public ComponentOf<ConsumableTableItemView> {
 public:
  static constexpr std::string_view kTypeName = "ConsumableTableItemView";
  static const FieldTable<ConsumableTableItemView>& Fields();  ///< see RegisterFrameworkComponents
  CompRef<VerticalTableButton> button;
  CompRef<UiText> priceText;
  CompRef<UiText> nameText;
  CompRef<UiText> description;
  CompRef<UiText> amountText;
  CompRef<UiImage> image;
};

}  // namespace gv
