#pragma once

#include "core/ui/RectTransform.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/screens/objectives/MissionCashInSequence.h"
#include "ui/screens/objectives/SkipMissionMenuViewController.h"

namespace gv {

/// The three missions on their tab of the objectives screen, each with a skip button while it
/// is open. Opened with completed missions it cashes them in as the objectives popup does; while
/// that runs, skipping (and leaving the objectives screen) is refused. Skipping asks first, pays
/// nothing and draws the next mission at once.
class ObjectivesMissionsTabMenuViewController final
    : public MenuViewControllerOf<ObjectivesMissionsTabMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ObjectivesMissionsTabMenuViewController";

  Outlet<MissionsItemPanel> mission1Panel{"Missions", "Mission 1"};
  Outlet<MissionsItemPanel> mission2Panel{"Missions", "Mission 2"};
  Outlet<MissionsItemPanel> mission3Panel{"Missions", "Mission 3"};
  Outlet<RectTransform> offScreenPivot{"Missions", "Off Screen"};
  Outlet<RectTransform> onScreenPivot{"Missions", "On Screen"};
  MenuSegue<SkipMissionMenuViewController> skipMissionSegue;

  MissionCashInSequence::Panels missionPanels{};
  MissionCashInSequence cashIn;

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  void UpdateFrame() override;
  void Refresh();

  void Action_SkipMission(int missionNumber);
};

}  // namespace gv
