#pragma once

#include <cstdint>
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "ui/framework/FocusableView.h"

namespace gv {

class MenuController;
class MenuSegueWrapper;
class OutletWrapper;
class RectTransform;

/// The outlets and segues of a screen class and its bases, in declaration order: what the
/// framework connects when the scene starts.
class MenuMembers {
 public:
  void Add(OutletWrapper& outlet) { entries_.push_back({&outlet, nullptr}); }
  void Add(MenuSegueWrapper& segue) { entries_.push_back({nullptr, &segue}); }

  struct Entry {
    OutletWrapper* outlet;
    MenuSegueWrapper* segue;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

/// A screen: a component on a node of the interface tree. A screen's child screens are the
/// screens on the direct children of its node; each has at most one open submenu and one open
/// popup, and the open branch (the root and, recursively, the open children) alone gets the
/// frame, fixed-step and late-frame calls. Overrides call the base operation first.
///
/// Screens outlive every call into them: they belong to the scene for as long as it lasts, so the
/// tree holds plain pointers between them.
class MenuViewController : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuViewController";
  static const FieldTable<MenuViewController>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookFrame;

  MenuViewController() = default;
  /// A copy keeps the authored fields; the wiring of Setup is made again for the copy.
  MenuViewController(const MenuViewController& other);

  // ---- scene data ----
  bool requiresPerspective = false;  ///< the surface renders in perspective while this is on the open chain
  bool isPopup = false;              ///< a popup of its parent rather than a submenu
  CompRef<MenuViewController> openSubmenu;  ///< may be preset; otherwise set by Open
  CompRef<RectTransform> safeAreaTransform;  ///< the panel fitted to the safe area every frame
  CompRef<FocusableView> defaultSelectedElement;
  bool doesAllowFocus = true;  ///< false: a leaf of the open branch clears the selection every frame
  bool allowsExitToHome = false;

  // ---- wiring ----
  std::vector<MenuViewController*> submenus;    ///< filled by Setup
  std::vector<MenuViewController*> popupMenus;  ///< filled by Setup
  MenuViewController* openPopupMenu = nullptr;
  MenuViewController* previousMenu = nullptr;
  MenuController* menuController = nullptr;

  // ---- what screens override ----
  virtual void Setup();
  virtual void UpdateFrame();
  virtual void MenuButtonTapped() {}
  virtual void FixedUpdateFrame();
  virtual void LateUpdateFrame();
  virtual void DidOpen() {}
  virtual void WillOpenWithSegue(MenuSegueWrapper& /*segue*/) {}
  virtual FocusableView* GetDefaultFocusedElement() { return defaultSelectedElement.Get(); }
  virtual std::vector<FocusableView*> GetFocusableViews();
  /// Lists the class's outlets and segues: call the base first, then add the own in order.
  virtual void RegisterMembers(MenuMembers& /*members*/) {}

  // ---- the tree ----
  void EnableAllMenus();
  void FindOutletConnections();
  void Open();
  void Close();
  MenuViewController* GetLowestOpenMenu();
  bool IsOpen() const;
  bool IsHierarchyOpen() const;
  void PerformSegue(MenuSegueWrapper& segue);
  /// Rebuilds the focus list two frames from now (after new content has laid itself out).
  void RefreshFocus() { RefreshFocusAfterFrame(); }
  void RefreshFocusAfterFrame();
  /// The screen on the parent node, or nullptr for the root.
  MenuViewController* ParentMenu() const;
  /// Sets a node's active flag only when it differs, so no change notification fires needlessly.
  static void TrySetActive(Node& node, bool active);

  void OnFrame() override;
  uint32_t Hooks() const override { return kHooks; }
  std::string_view TypeName() const override { return kTypeName; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<MenuViewController>(*this); }
  void VisitRefs(RefVisitor& v) override;

 private:
  void FitSafeArea();
  /// The open-child slot of the parent that a screen of this kind uses.
  MenuViewController* OpenChildOf(const MenuViewController& parent) const;

  static constexpr int64_t kNoRefresh = -1;
  int64_t refreshStartFrame_ = kNoRefresh;
  int64_t refreshLastFrame_ = kNoRefresh;
};

/// Base of concrete screens: supplies the copy, the type name and the hooks of Derived.
template <typename Derived>
class MenuViewControllerOf : public MenuViewController {
 public:
  std::string_view TypeName() const override { return Derived::kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace gv
