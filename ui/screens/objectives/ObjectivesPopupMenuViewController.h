#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Pays completed missions and draws new ones.
class ObjectivesPopupMenuViewController final : public MenuViewControllerOf<ObjectivesPopupMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "ObjectivesPopupMenuViewController";
};

}  // namespace gv
