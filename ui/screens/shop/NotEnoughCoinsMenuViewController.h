#pragma once

#include "ui/framework/MenuViewController.h"

namespace gv {

/// The notice that a purchase needs more coins than saved.
class NotEnoughCoinsMenuViewController final : public MenuViewControllerOf<NotEnoughCoinsMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "NotEnoughCoinsMenuViewController";
};

}  // namespace gv
