#pragma once

namespace gv {

class MissionsItemPanel;
class RectTransform;

/// What the mission screens show of the progression.
namespace objectives_display {

/// The slot's mission on its panel: what to do, the coins it pays and its progress bar (the
/// bar's horizontal scale).
void ShowMission(int slot, MissionsItemPanel& panel);

/// Today's daily-challenge item as the only child of itemRoot (nothing when itemRoot is null).
void ShowChallengeItem(RectTransform* itemRoot);

}  // namespace objectives_display

}  // namespace gv
