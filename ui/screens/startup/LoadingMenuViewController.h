#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Fills the loading bar's second half, then leads to consent, the new-user flow or the run tab.
class LoadingMenuViewController final : public MenuViewControllerOf<LoadingMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "LoadingMenuViewController";
};

}  // namespace gv
