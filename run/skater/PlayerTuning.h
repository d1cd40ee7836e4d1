#pragma once

#include "run/tuning/ConstantsController.h"

namespace gv {

/// The skater's tuning module of the loaded scene, which every part of the skater reads.
inline const PlayerDataModule& PlayerTuning() { return ConstantsController::Shared().player; }

}  // namespace gv
