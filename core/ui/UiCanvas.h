#pragma once

#include "core/math/Vec2.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class Input;
class RectTransform;
class UiButton;
class UiSlider;

/// The interface surface: the root of a tree of layout rectangles drawn over the 3D picture after
/// every camera. Its rectangle is the screen, measured in layout units: the screen is scaled from
/// the reference resolution, matching its width, its height or a blend of the two. It also
/// carries the pointer's hit tests, the pressed button and the current selection.
///
/// Every frame it lays out its tree (before the frame's work and again after it, so the picture
/// shows what the frame changed), then hands the pointer to the topmost rectangle under it.
class UiCanvas final : public ComponentOf<UiCanvas> {
 public:
  static constexpr std::string_view kTypeName = "UiCanvas";
  static const FieldTable<UiCanvas>& Fields();  ///< see RegisterUiComponents
  static constexpr uint32_t kHooks = kHookFrame | kHookLateFrame;

  Vec2 referenceResolution{1000.0f, 1704.0f};  ///< layout units the reference screen spans
  /// 0 matches the width, 1 the height; between, a blend of their scales in log space.
  float matchWidthOrHeight = 0.0f;
  /// Draw with a perspective camera whose image plane matches the flat picture at depth 0, so
  /// pictures turned about x or y show depth. Off: orthographic.
  bool perspective = false;
  float fieldOfView = 60.0f;  ///< vertical, degrees, for the perspective camera
  int sortOrder = 0;          ///< surfaces draw in increasing order
  /// 1 or more: every label is drawn up to this multiple of its authored size, as far as its
  /// rectangle has room (the player's text size; set at run time, not authored).
  float textScale = 1.0f;

  /// Pixels per layout unit, as of the last layout.
  float ScaleFactor() const { return scaleFactor_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  /// Scales the surface for a screen of that many pixels and lays out every active rectangle.
  void UpdateLayout(int screenWidth, int screenHeight);
  /// Hands this frame's pointer to the interface: press, drag and click.
  void HandlePointer(const Input& input);

  /// Pixels (origin lower left) to the surface's layout units.
  Vec2 PixelToUnits(Vec2 pixel) const { return pixel / scaleFactor_; }
  /// Pixels to a point in a rectangle's own plane (relative to its pivot).
  Vec2 PixelToLocal(const RectTransform& rect, Vec2 pixel) const;
  /// The surface a node is drawn on, or nullptr.
  static UiCanvas* Of(const Node& node);
  /// The node whose button or slider takes a press at this pixel, or nullptr. The topmost
  /// rectangle under the point that takes the pointer (a picture marked as a target, a button, a
  /// slider) answers, in drawing order; a non-interactable one blocks what lies beneath it.
  Node* Pick(Vec2 pixel) const;

  Node* Selected() const { return selected_.Get(); }
  void SetSelected(Node* node) { selected_ = NodeRef(node); }

  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void UpdateLayoutOfScreen();

  float scaleFactor_ = 1.0f;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  NodeRef selected_;
  CompRef<UiButton> pressedButton_;
  CompRef<UiSlider> draggedSlider_;
};

}  // namespace gv
