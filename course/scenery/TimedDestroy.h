#pragma once

#include "core/scene/Component.h"
#include "core/templates/FieldTable.h"
#include "core/templates/TunedRanges.h"

namespace gv {

/// Removes its node `delay` seconds of game time after it first became active.
class TimedDestroy final : public ComponentOf<TimedDestroy> {
 public:
  static constexpr std::string_view kTypeName = "TimedDestroy";
  static constexpr uint32_t kHooks = kHookStart | kHookFrame;
  static const FieldTable<TimedDestroy>& Fields() {
    static const FieldTable<TimedDestroy> table{
        Field("delay", &TimedDestroy::delay, kDurationRange),
    };
    return table;
  }

  float delay = 0.0f;  ///< seconds

  void OnStart() override;
  void OnFrame() override;

 private:
  double destroyAt_ = 0.0;  ///< seconds since the engine started
};

}  // namespace gv
