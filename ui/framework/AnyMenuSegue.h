#pragma once

#include <string>

#include "core/scene/Refs.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"

namespace gv {

/// A link whose destination is whichever screen its opener points it at (a "back" that returns
/// to the screen it came from). Loading finds nothing: the destination stays until set again.
class AnyMenuSegue final : public MenuSegueWrapper {
 public:
  void SetDestination(MenuViewController* screen) { destination_ = CompRef<MenuViewController>(screen); }

  void Load(const Scene& /*scene*/) override {}
  MenuViewController* GetDestination() const override { return destination_.Get(); }
  std::string GetTargetName() const override { return "Segue -> any screen"; }
  bool IsConnected(const Scene& /*scene*/) const override { return destination_.Get() != nullptr; }
  const std::string& GetIdentifier() const override { return identifier_; }

 private:
  CompRef<MenuViewController> destination_;
  std::string identifier_;
};

}  // namespace gv
