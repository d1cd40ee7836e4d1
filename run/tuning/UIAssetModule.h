#pragma once

#include <string>
#include <vector>

#include "core/math/Color.h"
#include "core/templates/TemplateRef.h"

namespace gv {

/// Templates, images and colours of the screens.
struct UIAssetModule {
  TemplateRef gameEndStatPrefab, gameEndStatPrefabAlt, gameEndStatSeparatorPrefab;
  TemplateRef comboTrickItemPrefab, comboBoxPrefab;
  TemplateRef statItemPrefab, statItemPrefabAlt;
  TemplateRef leaderboardPanelPrefab, leaderboardEntryPrefab, leaderboardEntryAltPrefab;
  std::string tabBasic, tabPressed, segmentBasic, segmentPressed, segmentAltBasic, segmentAltPressed,
      segmentCharBasic, segmentCharPressed;
  Color lightText = Color::White();
  Color darkText = Color::FromHex(0x2B2D42);
  std::vector<Color> trickMeterColors;   ///< colour ramp of the HUD's trick meter
  std::vector<Color> energyMeterColors;  ///< colour ramp of the HUD's energy meter
};

}  // namespace gv
