/*
 * Plain tutorial data: six tile template references and two z limits, -60 and -20 by default.
 */
#pragma once

#include "core/templates/TemplateRef.h"

namespace gv {

/// The tutorial's course.
struct TutorialDataModule {
  TemplateRef tilePrefab, steeringTilePrefab, jumpingTilePrefab, kickFlipTilePrefab, grabTrickTilePrefab,
      manualTilePrefab;
  float minZ = -60.0f;
  float reviveMinZ = -20.0f;
};

}  // namespace gv
