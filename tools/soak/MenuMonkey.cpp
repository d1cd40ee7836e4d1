/*
 * Once the interval has passed, gathers the clickable buttons under the menu root, draws one from
 * the seeded stream and queues a press and release at its pixel. The caller runs the frame
 * afterwards.
 */
#include "tools/soak/MenuMonkey.h"

#include <optional>
#include <vector>

#include "app/common/InputScript.h"
#include "core/engine/Engine.h"
#include "core/input/Input.h"
#include "core/scene/Node.h"
#include "core/ui/UiButton.h"
#include "ui/framework/MenuController.h"

namespace gv {
namespace {

void CollectClickable(const Node& node, std::vector<const Node*>& out) {
  // An inactive node ends the walk here, so its whole subtree is skipped.
  if (!node.ActiveInHierarchy()) return;
  if (const UiButton* button = node.GetComponent<UiButton>(); button != nullptr && button->interactable) {
    out.push_back(&node);
  }
  for (const Node* child : node.Children()) CollectClickable(*child, out);
}

std::string PathBelow(const Node& root, const Node& node) {
  std::string path = node.Name();
  for (const Node* up = node.Parent(); up != nullptr && up != &root; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

}  // namespace

std::string MenuMonkey::BeforeFrame(Engine& engine, double interval) {
  const double now = engine.GetTime().TimeSinceStart();
  const MenuController* menus = MenuController::Shared();
  if (now < lastTap_ + interval || menus == nullptr) return {};
  // The wait restarts even if no button is found below, so an empty screen is searched again only
  // after another interval.
  lastTap_ = now;
  std::vector<const Node*> clickable;
  CollectClickable(menus->GetNode(), clickable);
  if (clickable.empty()) return {};
  // The bounds are inclusive, and the empty check above keeps size() - 1 from wrapping around.
  const Node& chosen = *clickable[std::uniform_int_distribution<size_t>(0, clickable.size() - 1)(random_)];
  const std::optional<Vec2> pixel = InputScript::PixelOf(chosen);
  if (!pixel) return {};
  Input& input = engine.GetInput();
  input.Push({InputEvent::Kind::PointerDown, *pixel, "", 0});
  input.Push({InputEvent::Kind::PointerUp, *pixel, "", 0});
  ++taps_;
  return PathBelow(menus->GetNode(), chosen);
}

}  // namespace gv
