#pragma once

#include "core/scene/Component.h"

namespace gv {

/// Shows the food item of the current daily challenge: when it first becomes active it replaces
/// its placeholder child with that item's template.
class DailyChallengeItem final : public ComponentOf<DailyChallengeItem> {
 public:
  static constexpr std::string_view kTypeName = "DailyChallengeItem";
  static constexpr uint32_t kHooks = kHookStart;

  void OnStart() override;
};

}  // namespace gv
