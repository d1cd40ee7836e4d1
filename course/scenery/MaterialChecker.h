#pragma once

#include <string>
#include <vector>

#include "core/scene/Component.h"

namespace gv {

/// A look-development aid: on the first frame in which `run` is set it gives mats[i] the main
/// texture tex[i] (through the course's material table) and clears `run`.
class MaterialChecker final : public ComponentOf<MaterialChecker> {
 public:
  static constexpr std::string_view kTypeName = "MaterialChecker";
  static constexpr uint32_t kHooks = kHookFrame;

  std::vector<std::string> mats;  ///< material names
  std::vector<std::string> tex;   ///< texture names, one per material
  bool run = false;

  void OnFrame() override;
};

}  // namespace gv
