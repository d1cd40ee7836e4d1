/*
 * Places and removes the shops' model copies, passes a new choice on to the skater of a run under
 * way, and sets the state of purchase buttons and carousel items. The functions keep no state of
 * their own: a caller wraps the node from Place in a NodeRef and hands that to Remove before it
 * places the next model. A missing component, canvas or run ends a call quietly; a failed Place is
 * logged.
 */
#include "ui/screens/shop/ShopModels.h"

#include <string>

#include "core/animation/AnimationSystem.h"
#include "core/animation/Animator.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "run/control/GameplayController.h"
#include "run/skater/Player.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/widgets/CarrouselItemSelector.h"

namespace gv::shop_models {

Node* Place(Node* parent, const TemplateRef& prefab, float scale, std::string_view what) {
  if (parent == nullptr || prefab.Get() == nullptr) {
    DevLog::Error(std::string(what), "no root or no template \"" + prefab.name + "\" to show; nothing is shown");
    return nullptr;
  }
  Node& model = parent->GetScene().Instantiate(*prefab.Get(), parent);
  model.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), {scale, scale, scale});
  return &model;
}

void Remove(NodeRef& shown) {
  if (Node* node = shown.Get()) node->GetScene().Destroy(*node);
  // Cleared even when the node was already gone, so a second Remove does nothing.
  shown = {};
}

void GiveController(Node* node, std::string_view controllerName) {
  Animator* animator = node != nullptr ? node->GetComponent<Animator>() : nullptr;
  AnimationSystem* animation = AnimationSystem::Shared();
  if (animator == nullptr || controllerName.empty() || animation == nullptr) return;
  // A name the library does not know also leaves the Animator with the controller it had.
  if (auto controller = animation->Library().Controller(controllerName)) animator->SetController(controller);
}

void StopAnimation(Node& model) {
  for (Animator* animator : model.GetComponentsInChildren<Animator>(true)) animator->SetEnabled(false);
}

namespace {

Player* RunSkater() {
  GameplayController* run = GameplayController::Shared();
  return run != nullptr ? run->player.Get() : nullptr;
}

}  // namespace

void ReloadRunSkater() {
  if (Player* skater = RunSkater()) skater->animations.LoadCharacter();
}

void ReloadRunBoard() {
  if (Player* skater = RunSkater()) {
    skater->animations.LoadBoard();
    // The powers come from the board as well, so both are loaded together; otherwise the run would
    // show one board and play with another's powers.
    skater->points.LoadBoardPowers();
  }
}

void Show(const Component* part, bool shown) {
  if (part != nullptr) MenuViewController::TrySetActive(part->GetNode(), shown);
}

void ShowPurchaseButtons(UiButton* select, UiButton* selected, UiButton* buy, bool owned, bool isSelected) {
  // The three conditions exclude each other, so exactly one button is shown. An item that is not
  // owned shows buy, whatever isSelected says.
  Show(selected, owned && isSelected);
  Show(select, owned && !isSelected);
  Show(buy, !owned);
}

void SelectOnPress(Node& item, CarrouselItemSelector& carrousel, int index) {
  if (UiButton* button = item.GetComponent<UiButton>()) {
    // The carousel is captured by reference, so it must outlive the item's button; an item placed
    // under the carousel meets this.
    button->OnClick.Subscribe([&carrousel, index] { carrousel.SelectItem(index); });
  }
}

void LayOut(Node& screen) {
  // The climb ends at the first ancestor that is active in the hierarchy, since everything above
  // that one is active too. Inactive ancestors that are not screens are passed over unchanged.
  for (Node* above = screen.Parent(); above != nullptr && !above->ActiveInHierarchy(); above = above->Parent()) {
    if (above->GetComponent<MenuViewController>() != nullptr) MenuViewController::TrySetActive(*above, true);
  }
  if (UiCanvas* canvas = UiCanvas::Of(screen)) canvas->UpdateLayout(canvas->ScreenWidth(), canvas->ScreenHeight());
}

void ScaleToward(Node& item, const Vec3& target, float blend) {
  const Vec3 scale = item.LocalScale();
  // A blend of 0 leaves the scale and 1 reaches the target: from 0.8 toward 1.0, a blend of 0.5
  // gives 0.9. Values above 1 would overshoot, so the caller clamps.
  item.SetLocalScale(scale + (target - scale) * blend);
}

}  // namespace gv::shop_models
