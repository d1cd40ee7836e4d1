/*
 * Sizes and lays out a surface of interface elements each frame and routes the pointer to its
 * buttons and sliders. UpdateLayout derives the scale from the screen, sizes the root and places
 * the children from the top down. HandlePointer then uses Pick to find the target of a press and
 * remembers it until release. Picking reads the rectangles and node positions that layout wrote,
 * so layout has to come first.
 */
#include "core/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "core/device/Device.h"
#include "core/input/Input.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiClip.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiMask.h"
#include "core/ui/UiSlider.h"

namespace gv {

namespace {

void LayoutChildren(const Node& node, const LayoutRect& parent) {
  for (Node* child : node.Children()) {
    if (!child->ActiveSelf()) continue;
    if (RectTransform* rect = child->GetComponent<RectTransform>()) {
      // The element is placed before its children, which need its new rectangle as their parent.
      rect->Layout(parent);
      LayoutChildren(*child, rect->Rect());
    } else {
      LayoutChildren(*child, parent);
    }
  }
}

bool TakesPointer(const Node& node) {
  if (const UiImage* image = node.GetComponent<UiImage>(); image != nullptr && image->Enabled()) {
    if (image->raycastTarget) return true;
  }
  // Disabled buttons and sliders count as well, so that Pick can find them and absorb the press.
  return node.GetComponent<UiButton>() != nullptr || node.GetComponent<UiSlider>() != nullptr;
}

/// Depth first in drawing order; the last hit found is the topmost.
/// Depth first in drawing order; the last hit found is the topmost. `world` is the point on the
/// surface in world space, `clip` the masks' region in world space.
void FindTopmost(Node& node, const Vec3& world, UiClip clip, Node*& topmost) {
  const RectTransform* rect = node.GetComponent<RectTransform>();
  if (rect != nullptr) {
    const Vec2 local = rect->WorldToLocal(world);
    // A miss does not end the search, since children may reach outside their parent's rectangle.
    if (clip.Contains({world.x, world.y}) && rect->Rect().Contains(local) && TakesPointer(node)) topmost = &node;
    // The clip is a by-value copy, so a mask narrows it for its descendants and not for its
    // siblings.
    if (node.GetComponent<UiMask>() != nullptr) clip = clip.Intersect(UiClip::Around(rect->WorldCorners()));
  }
  for (Node* child : node.Children()) {
    if (child->ActiveSelf()) FindTopmost(*child, world, clip, topmost);
  }
}

}  // namespace

void UiCanvas::UpdateLayout(int screenWidth, int screenHeight) {
  // At least one pixel, so the logarithms and the scale stay finite.
  screenWidth_ = std::max(screenWidth, 1);
  screenHeight_ = std::max(screenHeight, 1);
  const float byWidth = std::log2(static_cast<float>(screenWidth_) / std::max(referenceResolution.x, 1.0f));
  const float byHeight = std::log2(static_cast<float>(screenHeight_) / std::max(referenceResolution.y, 1.0f));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes opposite ratios cancel. A 2000 by 500 screen with a 1000 by 1000
  // reference gives 1 and -1, so a match of 0.5 yields scale 1.
  scaleFactor_ = std::exp2(byWidth + (byHeight - byWidth) * match);
  RectTransform* root = GetNode().GetComponent<RectTransform>();
  if (root == nullptr) root = &GetNode().AddComponent<RectTransform>();
  root->pivot = {0, 0};
  root->LayoutAsRoot({static_cast<float>(screenWidth_) / scaleFactor_, static_cast<float>(screenHeight_) / scaleFactor_});
  LayoutChildren(GetNode(), root->Rect());
}

void UiCanvas::UpdateLayoutOfScreen() {
  const Device& device = Device::Shared();
  UpdateLayout(device.ScreenWidth(), device.ScreenHeight());
}

void UiCanvas::OnFrame() {
  UpdateLayoutOfScreen();
  HandlePointer(Input::Shared());
}

// Lays out again so that changes made since OnFrame show in this frame.
void UiCanvas::OnLateFrame() { UpdateLayoutOfScreen(); }

Vec2 UiCanvas::PixelToLocal(const RectTransform& rect, Vec2 pixel) const {
  const Vec2 point = PixelToUnits(pixel);
  return rect.WorldToLocal(GetNode().TransformPoint({point.x, point.y, 0}));
}

UiCanvas* UiCanvas::Of(const Node& node) { return node.GetComponentInParent<UiCanvas>(); }

Node* UiCanvas::Pick(Vec2 pixel) const {
  const Vec2 point = PixelToUnits(pixel);
  const Vec3 world = GetNode().TransformPoint({point.x, point.y, 0});
  Node* topmost = nullptr;
  for (Node* child : GetNode().Children()) {
    if (child->ActiveSelf()) FindTopmost(*child, world, UiClip::Everything(), topmost);
  }
  if (topmost == nullptr) return nullptr;
  // The hit goes to the nearest button or slider at or above it; when that one is disabled the
  // press is absorbed, as by a plain panel.
  for (Node* n = topmost; n != nullptr && n != &GetNode(); n = n->Parent()) {
    // A button is checked before a slider, so on a node with both the button decides whether the
    // press is accepted.
    if (const UiButton* button = n->GetComponent<UiButton>()) {
      return button->interactable && button->IsActiveAndEnabled() ? n : nullptr;
    }
    if (const UiSlider* slider = n->GetComponent<UiSlider>()) {
      return slider->interactable && slider->IsActiveAndEnabled() ? n : nullptr;
    }
  }
  return nullptr;
}

void UiCanvas::HandlePointer(const Input& input) {
  if (input.PointerPressed()) {
    Node* target = Pick(input.PointerPosition());
    pressedButton_ = CompRef<UiButton>(target != nullptr ? target->GetComponent<UiButton>() : nullptr);
    draggedSlider_ = CompRef<UiSlider>(target != nullptr ? target->GetComponent<UiSlider>() : nullptr);
    if (target != nullptr) SetSelected(target);
  }
  // The release frame still drags, so the final pointer position counts. There is no hit test, so
  // the drag continues outside the slider.
  if (UiSlider* slider = draggedSlider_.Get(); slider != nullptr && (input.PointerHeld() || input.PointerReleased())) {
    if (const RectTransform* rect = slider->GetNode().GetComponent<RectTransform>()) {
      slider->DragTo(PixelToLocal(*rect, input.PointerPosition()).x);
    }
  }
  UiButton* button = pressedButton_.Get();
  if (button != nullptr) {
    // Tested anew each frame: sliding off lifts the button, sliding back presses it again, and a
    // release elsewhere makes no click.
    const bool over = Pick(input.PointerPosition()) == &button->GetNode();
    // On release this clears the pressed state before Click, so handlers see the button already
    // up.
    button->SetPressed(over && !input.PointerReleased());
    if (input.PointerReleased() && over) button->Click();
  }
  if (input.PointerReleased()) {
    // Cleared last, because the drag and click steps above still need both references on the
    // release frame.
    pressedButton_ = {};
    draggedSlider_ = {};
  }
}

}  // namespace gv
