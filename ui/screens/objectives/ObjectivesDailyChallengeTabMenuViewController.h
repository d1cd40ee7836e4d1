#pragma once

#include <string>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The daily challenge on its tab of the objectives screen: today's item, how many to collect,
/// the progress, the time left, and the reward to claim once it is complete (then a mark that it
/// was claimed). An expired or claimed-and-over challenge is replaced while the tab is open.
class ObjectivesDailyChallengeTabMenuViewController final
    : public MenuViewControllerOf<ObjectivesDailyChallengeTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ObjectivesDailyChallengeTabMenuViewController";
  static const FieldTable<ObjectivesDailyChallengeTabMenuViewController>& Fields();

  Outlet<UiText> timeLeftText{"Daily Challenge", "Time Left"};
  Outlet<UiText> descriptionText{"Daily Challenge", "Description"};
  Outlet<UiButton> rewardButton{"Daily Challenge", "Reward Button"};
  Outlet<UiImage> rewardGivenImage{"Daily Challenge", "Rewarded Image"};
  Outlet<UiText> rewardText{"Daily Challenge", "Reward"};
  Outlet<RectTransform> itemRoot{"Daily Challenge", "Root"};
  Outlet<UiText> challengeProgressText{"Daily Challenge", "Bar", "Counter"};
  Outlet<RectTransform> challengeProgressBarFill{"Daily Challenge", "Bar", "Fill"};

  /// Scene data: the text before the number of items to collect.
  std::string dailyChallengeTargetKey = "daily_target";

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void Refresh();

  void Action_Reward();
};

}  // namespace gv
