#pragma once

#include <string>

#include "core/templates/TemplateRef.h"

namespace gv {

/// Pre-run offers and the spacing of pickups on the course.
struct GamePowerupsModule {
  float headstartLength = 1500.0f;        ///< distance a headstart covers
  int headstartCost = 2000;               ///< coins on the pre-run offer
  int scoreBoosterCost = 2500;            ///< coins on the pre-run offer
  float inGamePowerupSpacing = 350.0f;    ///< least z distance between two spawned powerups
  float inGameDailyChallengeSpacing = 220.0f;  ///< least z distance between two daily-challenge items
  TemplateRef powerupItemPrefab;          ///< a row of the powerups shop
  std::string coinMagnetSprite, superJumpSprite, shieldSprite, scoreMultiplierSprite, energyBoostSprite,
      headstartSprite, scoreBoosterSprite;
};

}  // namespace gv
