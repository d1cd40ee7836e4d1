/*
 * Walks a surface's node tree depth first and turns its images, labels and masks into one vertex
 * array cut into batches. Build resets the output and the scales for this screen, then AddNode
 * recurses, passing fade, press and clip down by value so that siblings never affect one another.
 * Before a node draws, its matrix and inherited state go into toWorld_ and current_, which Emit,
 * UseClip and AddOwnPass read. AddQuad and AddTriangle call UseClip before Emit, because Emit
 * counts its vertex into whichever batch is last.
 */
#include "core/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "core/graphics/FontAtlas.h"
#include "core/graphics/SpriteAtlas.h"
#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiGroup.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiMask.h"
#include "core/ui/UiModelView.h"
#include "core/ui/UiPicture.h"
#include "core/ui/UiText.h"
#include "core/ui/UiTextLayout.h"

namespace gv {

namespace {

constexpr Vec2 kWhiteUv{0.0f, 0.0f};

/// Where a radial fill starts, as an angle clockwise from straight up.
float RadialStart(int origin) { return static_cast<float>(ClampInt(origin, 0, 3)) * static_cast<float>(trig::kHalfPi); }

}  // namespace

void UiDrawList::Build(const UiCanvas& canvas, const SpriteAtlas* sprites, const FontAtlas* font) {
  vertices_.clear();
  batches_.clear();
  // An atlas that is not loaded is treated like a missing one, so the rest of the class only has
  // to test for null.
  sprites_ = sprites != nullptr && sprites->IsLoaded() ? sprites : nullptr;
  font_ = font != nullptr && font->IsLoaded() ? font : nullptr;
  scaleFactor_ = canvas.ScaleFactor();
  textScale_ = canvas.textScale;
  // Pixels per point over pixels per unit: at 3 pixels per point and a scale factor of 1.5, a
  // point takes 2 layout units. The canvas must have been laid out for this screen first.
  unitsPerPoint_ =
      static_cast<float>(SpriteAtlas::PixelsPerPoint(canvas.ScreenWidth(), canvas.ScreenHeight())) / scaleFactor_;
  toCanvas_ = canvas.GetNode().WorldToLocal();
  // Starts at the children, so components on the canvas's own node draw nothing here.
  for (const Node* child : canvas.GetNode().Children()) {
    if (child->ActiveSelf()) AddNode(*child, Inherited{});
  }
  if (!batches_.empty() && batches_.back().vertexCount == 0 && !batches_.back().IsOwnPass()) batches_.pop_back();
}

void UiDrawList::AddModel(const UiModelView& view, const Camera& camera, const RectTransform& rect) {
  UiBatch batch;
  batch.modelCamera = &camera;
  batch.modelView = &view;
  AddOwnPass(batch, rect);
}

void UiDrawList::AddPicture(const UiPicture& picture, const RectTransform& rect) {
  if (picture.Picture().Empty()) return;
  UiBatch batch;
  batch.picture = &picture;
  AddOwnPass(batch, rect);
}

// Takes only the clip from current_; fade and press are applied per vertex in Emit, and a pass of
// its own has no vertices.
bool UiDrawList::AddOwnPass(UiBatch batch, const RectTransform& rect) {
  auto corners = rect.WorldCorners();
  for (Vec3& c : corners) c = toCanvas_.TransformPoint(c);
  const UiClip whole = UiClip::Around(corners);
  const UiClip area = whole.Intersect(current_.clip);
  // Rectangles that merely touch count as hidden: a view from x 100 to 200 under a mask ending at
  // 100 gets no batch.
  if (area.max.x <= area.min.x || area.max.y <= area.min.y) return false;
  if (!batches_.empty() && batches_.back().vertexCount == 0 && !batches_.back().IsOwnPass()) batches_.pop_back();
  batch.firstVertex = vertices_.size();
  batch.clip = current_.clip;
  batch.modelRect = whole;
  batch.modelArea = area;
  batches_.push_back(batch);
  return true;
}

void UiDrawList::AddNode(const Node& node, Inherited inherited) {
  const RectTransform* rect = node.GetComponent<RectTransform>();
  // A button tints its own picture only: labels and icons on it keep their authored colours.
  Color tint = Color::White();
  if (const UiButton* button = node.GetComponent<UiButton>(); button != nullptr && button->Enabled()) {
    tint = button->Tint();
    // The outermost pressed button wins: a pressed button inside it does not shrink its content a
    // second time. The centre is stored in canvas space because Emit scales points after moving
    // them there.
    if (button->IsPressed() && rect != nullptr && !inherited.pressed) {
      inherited.pressed = true;
      inherited.pressCentre = toCanvas_.TransformPoint(rect->WorldCenter());
      inherited.pressScale = button->DrawScale();
    }
  }
  if (const UiGroup* group = node.GetComponent<UiGroup>(); group != nullptr && group->Enabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
    // skipped, model views and run-time pictures included.
    inherited.alpha *= Clamp01(group->alpha);
    if (inherited.alpha <= 0.0f) return;
  }
  const UiMask* mask = node.GetComponent<UiMask>();
  if (rect != nullptr) {
    // Set after the button and group have changed `inherited`, and used up before the recursion
    // below, since each child with a rectangle overwrites both members. The order of the blocks
    // that follow is the painting order within one node.
    toWorld_ = toCanvas_ * node.LocalToWorld();
    current_ = inherited;
    const UiImage* image = node.GetComponent<UiImage>();
    if (image != nullptr && image->Enabled() && (mask == nullptr || mask->showMaskGraphic)) {
      AddImage(*image, *rect, tint);
    }
    if (const UiText* text = node.GetComponent<UiText>(); text != nullptr && text->Enabled()) {
      AddText(*text, *rect);
    }
    if (const UiModelView* view = node.GetComponent<UiModelView>(); view != nullptr && view->Enabled()) {
      if (const Camera* camera = view->camera.Get()) AddModel(*view, *camera, *rect);
    }
    if (const UiPicture* picture = node.GetComponent<UiPicture>(); picture != nullptr && picture->Enabled()) {
      AddPicture(*picture, *rect);
    }
    // Comes after the node's own drawing, so a mask cuts its descendants but not itself.
    // Intersecting means a nested mask can only narrow the region, never widen it.
    if (mask != nullptr && mask->Enabled()) {
      auto corners = rect->WorldCorners();
      for (Vec3& c : corners) c = toCanvas_.TransformPoint(c);
      inherited.clip = inherited.clip.Intersect(UiClip::Around(corners));
    }
  }
  // Runs for nodes without a rectangle too: they draw nothing but still pass their state on. An
  // inactive child drops its whole subtree.
  for (const Node* child : node.Children()) {
    if (child->ActiveSelf()) AddNode(*child, inherited);
  }
}

// Makes the last batch one that takes triangles under `clip`. Only the last batch is compared,
// because joining an earlier one would break the drawing order: clips A, B, A give three batches.
void UiDrawList::UseClip(const UiClip& clip) {
  if (batches_.empty() || batches_.back().IsOwnPass() || !(batches_.back().clip == clip)) {
    if (!batches_.empty() && batches_.back().vertexCount == 0 && !batches_.back().IsOwnPass()) {
      batches_.back().clip = clip;
    } else {
      UiBatch batch;
      batch.firstVertex = vertices_.size();
      batch.clip = clip;
      batches_.push_back(batch);
    }
  }
}

void UiDrawList::Emit(Vec2 local, Vec2 uv, const Color& color, UiFill fill) {
  Vec3 p = toWorld_.TransformPoint({local.x, local.y, 0.0f});
  // Shrinks towards the button's centre: with a scale of 0.9, a corner 50 units away lands 45
  // units away. Everything under the button shares that centre, so it moves as one piece.
  if (current_.pressed) p = current_.pressCentre + (p - current_.pressCentre) * current_.pressScale;
  Color faded = color;
  faded.a *= current_.alpha;
  vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, faded, static_cast<float>(fill)});
  ++batches_.back().vertexCount;
}

void UiDrawList::AddQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, const Color& color, UiFill fill) {
  UseClip(current_.clip);
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
  // Two triangles sharing the diagonal from lo to hi. There is no index buffer, so each quad costs
  // six vertices.
  for (int i : {0, 1, 2, 0, 2, 3}) Emit(corners[i], uvs[i], color, fill);
}

void UiDrawList::AddTriangle(const Vec2 (&points)[3], const Vec2 (&uvs)[3], const Color& color, UiFill fill) {
  UseClip(current_.clip);
  for (int i = 0; i < 3; ++i) Emit(points[i], uvs[i], color, fill);
}

const SpriteFrame* UiDrawList::FrameOf(const UiImage& image) {
  if (image.sprite.empty()) return nullptr;
  const SpriteFrame* frame = sprites_ != nullptr ? sprites_->Find(image.sprite) : nullptr;
  // insert reports true only for a new name, and Build does not clear the set, so a missing sprite
  // is logged once in the list's lifetime rather than every frame.
  if (frame == nullptr && missingSprites_.insert(image.sprite).second) {
    DevLog::Error("interface atlas", "no sprite \"" + image.sprite + "\"; its picture draws its plain colour");
  }
  return frame;
}

// Needs sprites_, which holds whenever the frame came from FrameOf. Frame rows count downwards,
// hence the flip: for y 100 and height 50 in an atlas 200 high, fraction 0 gives 0.75 and fraction
// 1 gives 0.5.
Vec2 UiDrawList::FrameUv(const SpriteFrame& frame, Vec2 fraction) const {
  const auto width = static_cast<float>(sprites_->Atlas().Width());
  const auto height = static_cast<float>(sprites_->Atlas().Height());
  return {(static_cast<float>(frame.x) + fraction.x * static_cast<float>(frame.width)) / width,
          (static_cast<float>(frame.y) + (1.0f - fraction.y) * static_cast<float>(frame.height)) / height};
}

void UiDrawList::AddImage(const UiImage& image, const RectTransform& rect, const Color& tint) {
  const Color color = image.color * tint;
  if (color.a <= 0.0f) return;
  const SpriteFrame* frame = FrameOf(image);
  const LayoutRect& r = rect.Rect();
  // Filled is tested first because it also works without a sprite. A Sliced image whose frame has
  // no borders falls through to the plain stretched quad.
  if (image.type == ImageType::Filled) {
    AddFilled(image, frame, rect, color);
  } else if (image.type == ImageType::Sliced && frame != nullptr && frame->IsNineSliced()) {
    AddSliced(*frame, rect, color);
  } else if (frame != nullptr) {
    AddQuad(r.Min(), r.Max(), FrameUv(*frame, {0, 0}), FrameUv(*frame, {1, 1}), color, UiFill::Sprite);
  } else {
    AddQuad(r.Min(), r.Max(), kWhiteUv, kWhiteUv, color, UiFill::Plain);
  }
}

void UiDrawList::AddSliced(const SpriteFrame& frame, const RectTransform& rect, const Color& color) {
  const LayoutRect& r = rect.Rect();
  // Borders are in the atlas's pixels at the frame's drawn-for scale (pixels per point); on the
  // screen they keep the size in points they were drawn at, shrunk together when the rectangle
  // is too small for them.
  const float unitsPerPixel = unitsPerPoint_ / (frame.scale > 0.0f ? frame.scale : 1.0f);
  float left = static_cast<float>(frame.borderLeft) * unitsPerPixel;
  float right = static_cast<float>(frame.borderRight) * unitsPerPixel;
  float bottom = static_cast<float>(frame.borderBottom) * unitsPerPixel;
  float top = static_cast<float>(frame.borderTop) * unitsPerPixel;
  // Borders of 30 and 50 in a rectangle 40 wide are scaled by 0.5 to 15 and 25, leaving no middle.
  // The second test prevents a division by zero when there are no borders.
  const float fitX = left + right > r.width && left + right > 0.0f ? r.width / (left + right) : 1.0f;
  const float fitY = bottom + top > r.height && bottom + top > 0.0f ? r.height / (bottom + top) : 1.0f;
  left *= fitX;
  right *= fitX;
  bottom *= fitY;
  top *= fitY;
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  // Uses the unshrunk borders, so a squeezed border still shows all of its art, only smaller.
  const float us[4] = {0, static_cast<float>(frame.borderLeft) / w, 1 - static_cast<float>(frame.borderRight) / w, 1};
  const float vs[4] = {0, static_cast<float>(frame.borderBottom) / h, 1 - static_cast<float>(frame.borderTop) / h, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Skips cells without area, such as a side with no border or a middle squeezed out.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, FrameUv(frame, {us[column], vs[row]}),
              FrameUv(frame, {us[column + 1], vs[row + 1]}), color, UiFill::Sprite);
    }
  }
}

void UiDrawList::AddFilled(const UiImage& image, const SpriteFrame* frame, const RectTransform& rect,
                           const Color& color) {
  const float amount = Clamp01(image.fillAmount);
  if (amount <= 0.0f) return;
  if (image.fillMethod == FillMethod::Radial360) {
    AddRadial(image, frame, rect, color);
    return;
  }
  // The shown part as fractions of the rectangle (and of the sprite), from its lower left.
  Vec2 lo{0, 0}, hi{1, 1};
  const bool fromFar = image.fillOrigin == 1;
  // References to the one axis being cut; the other keeps its full 0 to 1. An amount of 0.25 shows
  // 0 to 0.25, or 0.75 to 1 from the far side. The same fractions pick the sprite's part, so it is
  // cropped, not squashed.
  float& start = image.fillMethod == FillMethod::Horizontal ? lo.x : lo.y;
  float& end = image.fillMethod == FillMethod::Horizontal ? hi.x : hi.y;
  if (fromFar) {
    start = 1.0f - amount;
  } else {
    end = amount;
  }
  const LayoutRect& r = rect.Rect();
  const Vec2 size{r.width, r.height};
  const Vec2 pLo = r.Min() + Vec2{size.x * lo.x, size.y * lo.y}, pHi = r.Min() + Vec2{size.x * hi.x, size.y * hi.y};
  if (frame != nullptr) {
    AddQuad(pLo, pHi, FrameUv(*frame, lo), FrameUv(*frame, hi), color, UiFill::Sprite);
  } else {
    AddQuad(pLo, pHi, kWhiteUv, kWhiteUv, color, UiFill::Plain);
  }
}

void UiDrawList::AddRadial(const UiImage& image, const SpriteFrame* frame, const RectTransform& rect,
                           const Color& color) {
  const LayoutRect& r = rect.Rect();
  const Vec2 half{r.width * 0.5f, r.height * 0.5f};
  const Vec2 centre = r.Center();
  const float sweep = Clamp01(image.fillAmount) * static_cast<float>(trig::kTwoPi);
  // Angles grow clockwise, so a counterclockwise fill subtracts its steps from the start.
  const float direction = image.fillClockwise ? 1.0f : -1.0f;
  const float start = RadialStart(image.fillOrigin);
  // Fraction of the rectangle (0 ... 1 from its lower left) where a ray at `angle` (clockwise
  // from up) leaves it.
  auto edgeAt = [&](float angle) {
    // Sine gives x and cosine y because the angle is measured from up: 0 points to (0, 1), a
    // quarter turn to (1, 0).
    const float dx = trig::Sinf(angle), dy = trig::Cosf(angle);
    // The nearer side ends the ray; a direction almost parallel to a side gets a huge reach
    // instead of a division by zero. In a 200 by 100 rectangle, a quarter turn reaches 100 and
    // gives (1, 0.5).
    const float reach = std::min(std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f);
    return Vec2{0.5f + dx * reach / (2.0f * half.x), 0.5f + dy * reach / (2.0f * half.y)};
  };
  // The sweep is cut at every corner it passes, so each triangle lies along one edge.
  const float corner = trig::Atan2f(half.x, half.y);
  const float corners[4] = {corner, static_cast<float>(trig::kPi) - corner, static_cast<float>(trig::kPi) + corner,
                            static_cast<float>(trig::kTwoPi) - corner};
  std::vector<float> cuts{0.0f};
  for (float c : corners) {
    // The corner's angle from the start, in the sweep's direction.
    float along = direction > 0 ? c - start : start - c;
    while (along < 0.0f) along += static_cast<float>(trig::kTwoPi);
    // Corners exactly at the start or end are left out, as they would only add triangles without
    // area.
    if (along > 0.0f && along < sweep) cuts.push_back(along);
  }
  cuts.push_back(sweep);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const UiFill fill = frame != nullptr ? UiFill::Sprite : UiFill::Plain;
  auto point = [&](Vec2 fraction) { return r.Min() + Vec2{fraction.x * r.width, fraction.y * r.height}; };
  auto uv = [&](Vec2 fraction) { return frame != nullptr ? FrameUv(*frame, fraction) : kWhiteUv; };
  // A square half filled clockwise from the top has cuts at 0, 45, 135 and 180 degrees, so three
  // triangles fan out from the centre.
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Vec2 a = edgeAt(start + direction * cuts[i]), b = edgeAt(start + direction * cuts[i + 1]);
    const Vec2 middle{0.5f, 0.5f};
    AddTriangle({centre, point(a), point(b)}, {uv(middle), uv(a), uv(b)}, color, fill);
  }
}

void UiDrawList::AddText(const UiText& text, const RectTransform& rect) {
  if (font_ == nullptr || text.text.empty()) return;
  const LayoutRect& r = rect.Rect();
  // Text is laid out in screen pixels, and toUnits brings the glyph quads back to layout units.
  const UiTextBlock block =
      UiTextLayout::Build(*font_, text, r.width * scaleFactor_, r.height * scaleFactor_, scaleFactor_, textScale_);
  const float toUnits = 1.0f / scaleFactor_;
  auto addGlyphs = [&](Vec2 offset, const Color& color) {
    for (const GlyphQuad& q : block.quads) {
      const Vec2 lo = r.Min() + Vec2{q.x0, q.y0} * toUnits + offset, hi = r.Min() + Vec2{q.x1, q.y1} * toUnits + offset;
      AddQuad(lo, hi, {q.u0, q.v1}, {q.u1, q.v0}, color, UiFill::Glyph);
    }
  };
  const Color& effect = text.effectColor;
  const Vec2 d = text.effectDistance;
  // Effects are emitted before the face so that the label's own colour paints over them.
  if (text.effect == TextEffect::Shadow) addGlyphs(d, effect);
  if (text.effect == TextEffect::Outline) {
    const Vec2 a{std::fabs(d.x), std::fabs(d.y)};
    // Four diagonal copies cover each sign combination, so the signs of effectDistance do not
    // matter here. An outlined label costs five times its glyph quads.
    for (const Vec2 offset : {Vec2{a.x, a.y}, Vec2{-a.x, a.y}, Vec2{a.x, -a.y}, Vec2{-a.x, -a.y}}) addGlyphs(offset, effect);
  }
  addGlyphs({0, 0}, text.color);
}

}  // namespace gv
