#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "core/templates/TemplateRef.h"

namespace gv {

class AnimatorController;
class Component;
class UiButton;
class CarrouselItemSelector;
class Node;

/// Placing the catalogue's models in the shops: a copy of a template under a parent at rest
/// (position and rotation zero), its state machine given or switched off, and the run's skater
/// told to reload what was chosen.
namespace shop_models {

/// A copy of prefab under parent at position zero, rotation zero and the given uniform scale;
/// nullptr (logged) when either is missing.
Node* Place(Node* parent, const TemplateRef& prefab, float scale, std::string_view what);
/// Destroys the node a reference leads to, if it is still there, and clears the reference.
void Remove(NodeRef& shown);
/// The state machine of the named controller (under animation/) for the Animator on node; an
/// empty name or a node without an Animator leaves it as it is.
void GiveController(Node* node, std::string_view controllerName);
/// Stops every state machine in the copy, so it holds its authored pose.
void StopAnimation(Node& model);

/// The run's skater loads the saved skater, or the saved board with its powers; nothing without
/// a run.
void ReloadRunSkater();
void ReloadRunBoard();

/// The position of an item in the store order, or 0 when the store does not list it.
template <typename Type>
int StorePosition(const std::vector<Type>& storeOrder, Type type) {
  const auto found = std::find(storeOrder.begin(), storeOrder.end(), type);
  return found != storeOrder.end() ? static_cast<int>(found - storeOrder.begin()) : 0;
}

/// Shows or hides the node of a part (nothing for a missing one).
void Show(const Component* part, bool shown);
/// The purchase buttons of an item: selected or select when owned, buy (only) when not.
void ShowPurchaseButtons(UiButton* select, UiButton* selected, UiButton* buy, bool owned, bool isSelected);

/// A carousel item's button (a tap, or the pad's select on its focus) scrolls the carousel to it.
void SelectOnPress(Node& item, CarrouselItemSelector& carrousel, int index);

/// Lays out the surface a screen that has just opened is on, so its carousel measures its items
/// before it scrolls to one. Opening activates the screens from the bottom up, so the screens
/// above it are made active first (opening would a moment later).
void LayOut(Node& screen);

/// Moves a carousel item's scale toward target by the frame's blend.
void ScaleToward(Node& item, const Vec3& target, float blend);

}  // namespace shop_models

}  // namespace gv
