#pragma once

#include "core/math/Bounds.h"
#include "core/physics/BoxVolume.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"

namespace gv {

/// World box of a piece's volume now, or an empty box at the piece's node when the volume is missing.
Bounds PieceBounds(const Component& piece, const CompRef<BoxVolume>& volume);

}  // namespace gv
