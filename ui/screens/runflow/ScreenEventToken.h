#pragma once

#include "core/events/Event.h"

namespace gv {

/// A screen's subscription to a controller's event. A copied screen does not share it: the copy
/// subscribes in its own Setup.
struct ScreenEventToken {
  EventToken token = 0;

  ScreenEventToken() = default;
  ScreenEventToken(const ScreenEventToken&) {}
  ScreenEventToken& operator=(const ScreenEventToken&) { return *this; }
};

}  // namespace gv
