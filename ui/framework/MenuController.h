#pragma once

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "core/ui/UiCanvas.h"

namespace gv {

class MenuViewController;

/// The menu root: on the interface surface's node, it owns the screen tree's root, passes the
/// engine's frame, fixed-step and late-frame calls down the open branch, scales the surface from
/// the safe area every frame and switches its camera between orthographic and perspective.
class MenuController final : public ComponentOf<MenuController> {
 public:
  static constexpr std::string_view kTypeName = "MenuController";
  static const FieldTable<MenuController>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookStart | kHookFrame | kHookFixedStep | kHookLateFrame;

  /// The single menu root, set when it starts; nullptr before and after.
  static MenuController* Shared();

  ~MenuController() override;

  NodeRef rootMenu;            ///< the node carrying the root screen
  float targetHeight = 1704;   ///< design height of the interface, layout units
  float offsetSafeAreaAmount = 0;  ///< extra inset at the top and bottom of every safe area, layout units

  MenuViewController* rootMenuViewController = nullptr;  ///< found on rootMenu at start

  UiCanvas* GetCanvas() const { return canvas_.Get(); }

  /// The surface's reference height for a screen of that height and safe-area height (pixels):
  /// the design height grown by the part of the screen the safe area leaves out.
  float ReferenceHeight(float screenHeight, float safeAreaHeight) const;
  /// Whether the open chain of submenus (popups not followed) asks for perspective.
  bool OpenChainRequiresPerspective() const;

  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  CompRef<UiCanvas> canvas_;
};

}  // namespace gv
