#pragma once

#include <string>

#include "core/ui/RectTransform.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

/// The boot scene's screen: loads the main scene in the background and fills the first half of the
/// loading bar with its progress (the loading screen of the main scene fills the second half).
class PreloadMenuViewController final : public MenuViewControllerOf<PreloadMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "PreloadMenuViewController";
  static const FieldTable<PreloadMenuViewController>& Fields();

  Outlet<RectTransform> loadingBar{"Loading Bar", "Fill"};
  float percent = 0.0f;  ///< load progress, 0 ... 1
  std::string mainScene = "scenes/main";  ///< the template of the scene "_1_Main"

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void UpdateFrame() override;
};

}  // namespace gv
