#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Holds the screens that settle a conflict between the local data and the cloud copy; a plain
/// container.
class CloudRootMenuViewController final : public MenuViewControllerOf<CloudRootMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "CloudRootMenuViewController";
};

}  // namespace gv
