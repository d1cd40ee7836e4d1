/*
 * Turns the names in an outlet into a node of a screen, and words the log lines for when that
 * fails. Outlet::Load calls Resolve first and then looks for its component on the node, calling
 * LogMismatchedType if there is none. Exists and Path serve diagnostics and log nothing.
 */
#include "ui/framework/Outlet.h"

#include "core/log/DevLog.h"
#include "core/ui/RectTransform.h"
#include "ui/framework/MenuViewController.h"

namespace gv::outlets {

namespace {

const std::string& ScreenName(const MenuViewController& screen) { return screen.GetNode().Name(); }

/// The item under the screen's safe-area panel, else under the screen's own node.
Node* FindItem(const MenuViewController& screen, const std::string& itemName) {
  // The panel wins when both places hold the name; a miss there still falls through to the
  // screen's own node.
  if (const RectTransform* panel = screen.safeAreaTransform.Get()) {
    if (Node* item = panel->GetNode().Find(itemName)) return item;
  }
  return screen.GetNode().Find(itemName);
}

}  // namespace

// A missing item logs and calls DevelopmentPause, while a missing child or sub-child only logs.
Node* Resolve(const MenuViewController& screen, const Names& names) {
  Node* node = FindItem(screen, names.itemName);
  if (node == nullptr) {
    DevLog::Error("Item " + names.itemName + " not found in menu " + ScreenName(screen) + ".");
    DevLog::DevelopmentPause();
    return nullptr;
  }
  if (names.itemChildName) {
    node = node->Find(*names.itemChildName);
    if (node == nullptr) {
      DevLog::Error("Child not found: " + *names.itemChildName + " in menu " + ScreenName(screen));
      return nullptr;
    }
    if (names.subChild) {
      node = node->Find(*names.subChild);
      if (node == nullptr) {
        DevLog::Error("Child not found: " + *names.subChild + " in menu " + ScreenName(screen));
        return nullptr;
      }
    }
  }
  return node;
}

// Returns false at once when safeAreaTransform is unset.
bool Exists(const MenuViewController& screen, const Names& names) {
  if (!screen.safeAreaTransform) return false;
  const Node* item = FindItem(screen, names.itemName);
  if (item == nullptr) return false;
  if (!names.itemChildName) return true;
  const Node* child = item->Find(*names.itemChildName);
  if (child == nullptr) return false;
  return !names.subChild || child->Find(*names.subChild) != nullptr;
}

// An outlet with the single name "Popup" gives "Outlet -> Popup (GalleryPopupMenuViewController)".
std::string Path(const Names& names, std::string_view typeName) {
  std::string path = "Outlet -> " + names.itemName;
  if (names.itemChildName) path += " -> " + *names.itemChildName;
  if (names.subChild) path += " -> " + *names.subChild;
  return path + " (" + std::string(typeName) + ")";
}

// Reached only after Resolve has found a node, so the names matched and the component is what is
// absent.
void LogMismatchedType(const MenuViewController& screen, const Names& names, std::string_view typeName) {
  DevLog::Error("Mismatched type " + std::string(typeName) + " on object " + names.itemName + " in menu " +
                ScreenName(screen) + ".");
  DevLog::DevelopmentPause();
}

}  // namespace gv::outlets
