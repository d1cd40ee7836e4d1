#pragma once

#include <array>

#include "core/input/InputNames.h"

namespace gv {

/// The named buttons and axes as the keyboard and gamepads hold them right now.
struct NamedControls {
  std::array<bool, input::kButtons.size()> buttons{};  ///< in the order of input::kButtons
  std::array<float, input::kAxes.size()> axes{};       ///< in the order of input::kAxes, each -1 ... 1
};

}  // namespace gv
