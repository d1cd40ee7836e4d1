#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The boot scene's screen: loads the main scene in the background and shows its progress.
class PreloadMenuViewController final : public MenuViewControllerOf<PreloadMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "PreloadMenuViewController";
};

}  // namespace gv
