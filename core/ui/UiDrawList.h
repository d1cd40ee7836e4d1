#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/math/Color.h"
#include "core/math/Mat4.h"
#include "core/ui/UiClip.h"

namespace gv {

class Camera;
class FontAtlas;
class Node;
class SpriteAtlas;
class UiCanvas;
class UiImage;
class UiModelView;
class UiPicture;
class UiText;
class RectTransform;
struct SpriteFrame;

/// What a vertex of the interface samples.
enum class UiFill : int { Sprite = 0, Glyph = 1, Plain = 2 };

/// One corner of an interface triangle, in the surface's layout units (z is depth for the
/// perspective camera; the flat picture lies at 0).
struct UiVertex {
  float x, y, z;
  float u, v;
  Color color;
  float fill;  ///< a UiFill
};

/// A run of triangles drawn with one call: everything between two changes of clipping. A batch
/// of a model view draws its camera's picture into `modelRect`, cut to `modelArea`, instead and
/// has no triangles; so does a batch of a picture made at run time, with its picture.
struct UiBatch {
  size_t firstVertex = 0;
  size_t vertexCount = 0;
  UiClip clip = UiClip::Everything();
  const Camera* modelCamera = nullptr;
  const UiModelView* modelView = nullptr;
  const UiPicture* picture = nullptr;
  UiClip modelRect;  ///< the view's or picture's whole rectangle, layout units
  UiClip modelArea;  ///< the part of it the masks around it leave visible

  /// A model view or a picture: drawn by a pass of its own rather than as triangles.
  bool IsOwnPass() const { return modelCamera != nullptr || picture != nullptr; }
};

/// The triangles of one surface in drawing order (parents before children, children in order),
/// from the sprite atlas and the font atlas together, so a screen costs one draw call per masked
/// region. Built anew every frame; kept between frames to reuse its memory.
class UiDrawList {
 public:
  /// `sprites` may be empty or null (every picture then draws its plain colour); without a font
  /// no text is drawn.
  void Build(const UiCanvas& canvas, const SpriteAtlas* sprites, const FontAtlas* font);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiBatch>& Batches() const { return batches_; }

 private:
  /// Presentation inherited down the tree: the press-down of buttons, the fade of groups and the
  /// clip of masks.
  struct Inherited {
    UiClip clip = UiClip::Everything();
    float alpha = 1.0f;  ///< of the fading groups above
    bool pressed = false;
    Vec3 pressCentre;
    float pressScale = 1.0f;
  };

  void AddNode(const Node& node, Inherited inherited);
  /// `tint`: the look of the button on the image's node (white without one).
  void AddImage(const UiImage& image, const RectTransform& rect, const Color& tint);
  void AddSliced(const SpriteFrame& frame, const RectTransform& rect, const Color& color);
  void AddFilled(const UiImage& image, const SpriteFrame* frame, const RectTransform& rect, const Color& color);
  void AddRadial(const UiImage& image, const SpriteFrame* frame, const RectTransform& rect, const Color& color);
  void AddText(const UiText& text, const RectTransform& rect);
  void AddModel(const UiModelView& view, const Camera& camera, const RectTransform& rect);
  void AddPicture(const UiPicture& picture, const RectTransform& rect);
  /// A batch of its own for a model view or picture over the rectangle; false when the masks
  /// around it hide all of it.
  bool AddOwnPass(UiBatch batch, const RectTransform& rect);
  /// A quad of the node's plane (local corners lo, hi) with the atlas corners uvLo, uvHi.
  void AddQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color, UiFill fill);
  void AddTriangle(const Vec2 (&points)[3], const Vec2 (&uvs)[3], const Color& color, UiFill fill);
  void Emit(Vec2 local, Vec2 uv, const Color& color, UiFill fill);
  void UseClip(const UiClip& clip);
  const SpriteFrame* FrameOf(const UiImage& image);
  /// Atlas coordinates of a point of a frame, given as fractions of it from its lower left.
  Vec2 FrameUv(const SpriteFrame& frame, Vec2 fraction) const;

  const SpriteAtlas* sprites_ = nullptr;
  const FontAtlas* font_ = nullptr;
  float scaleFactor_ = 1.0f;
  float textScale_ = 1.0f;  ///< the canvas's text scale
  float unitsPerPoint_ = 1.0f;  ///< layout units a point of the art takes on this screen
  Mat4 toCanvas_;  ///< world to the surface's own layout space
  Mat4 toWorld_;   ///< the current node's plane to the surface's layout space
  Inherited current_;  ///< of the node being drawn
  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::set<std::string, std::less<>> missingSprites_;  ///< logged once each
};

}  // namespace gv
