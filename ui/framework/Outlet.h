#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/scene/Node.h"
#include "core/scene/Refs.h"

namespace gv {

class MenuViewController;

/// A screen's reference to one of its widgets, bound by the widget's node name, seen without its
/// type.
class OutletWrapper {
 public:
  virtual ~OutletWrapper() = default;
  /// Finds the widget under the screen; a name or type that does not match is a log line naming
  /// the screen and the outlet, and the outlet stays empty.
  virtual void Load(const MenuViewController& screen) = 0;
  /// "Outlet -> item -> child -> sub-child (Class)" (diagnostics).
  virtual std::string GetPath() const = 0;
  /// Whether the named nodes exist under the screen, whatever they carry (diagnostics).
  virtual bool IsConnected(const MenuViewController& screen) const = 0;
};

namespace outlets {

struct Names {
  std::string itemName;
  std::optional<std::string> itemChildName;
  std::optional<std::string> subChild;
};

/// The node the names lead to under the screen, or nullptr; logs what is missing.
Node* Resolve(const MenuViewController& screen, const Names& names);
bool Exists(const MenuViewController& screen, const Names& names);
std::string Path(const Names& names, std::string_view typeName);
void LogMismatchedType(const MenuViewController& screen, const Names& names, std::string_view typeName);

}  // namespace outlets

/// A screen's reference to the component T (a button, label, picture, rectangle, widget) on the
/// node named `itemName` under the screen's safe-area panel (or under the screen's own node),
/// optionally its child `itemChildName` and that one's child `subChild`. Names may be paths of
/// child names separated by '/'. Until loaded, or when the names do not match, it is empty and
/// Get() gives nullptr: callers skip the work, the game goes on.
template <typename T>
class Outlet final : public OutletWrapper {
 public:
  explicit Outlet(std::string itemName) : names_{std::move(itemName), std::nullopt, std::nullopt} {}
  Outlet(std::string itemName, std::string itemChildName)
      : names_{std::move(itemName), std::move(itemChildName), std::nullopt} {}
  Outlet(std::string itemName, std::string itemChildName, std::string subChild)
      : names_{std::move(itemName), std::move(itemChildName), std::move(subChild)} {}

  T* Get() const { return outlet.Get(); }
  T* operator->() const { return outlet.Get(); }
  explicit operator bool() const { return outlet.Get() != nullptr; }

  void Load(const MenuViewController& screen) override {
    outlet = {};
    Node* node = outlets::Resolve(screen, names_);
    if (node == nullptr) return;
    T* found = node->GetComponent<T>();
    if (found == nullptr) {
      outlets::LogMismatchedType(screen, names_, T::kTypeName);
      return;
    }
    outlet = CompRef<T>(found);
  }
  std::string GetPath() const override { return outlets::Path(names_, T::kTypeName); }
  bool IsConnected(const MenuViewController& screen) const override { return outlets::Exists(screen, names_); }

 private:
  outlets::Names names_;
  CompRef<T> outlet;
};

}  // namespace gv
