#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// Asks a new player to confirm the analytics consent.
class VerifyAnalyticsMenuViewController final : public MenuViewControllerOf<VerifyAnalyticsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "VerifyAnalyticsMenuViewController";
};

}  // namespace gv
