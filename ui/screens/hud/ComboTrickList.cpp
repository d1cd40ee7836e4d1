/*
 * Turns scoring events into nodes under a panel and moves them a little each frame.
 * Points_TrickWasAddedToCombo fills current_, Points_ComboWasCompleted shifts the rows one stage
 * on, from current_ to past_ to disposed_, and UpdateTricksText drives MoveRows and the countdown
 * that ends the past stage. MoveRows gives each stage its own targets, so a row changes its
 * movement by changing its slot. Bind has to come first, because items are made and moved relative
 * to the panel and its anchors. A slot that may still hold nodes goes through DestroyRow before it
 * is overwritten.
 */
#include "ui/screens/hud/ComboTrickList.h"

#include <algorithm>
#include <string>

#include "core/log/DevLog.h"
#include "core/math/MathUtil.h"
#include "core/math/Vector3Math.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

// Where items come from and go to, layout units of the panel.
constexpr Vec3 kEnterOffset{400, 0, 0};
// Past items gather 30 units below the end anchor, while their box goes to the anchor itself.
constexpr Vec3 kPastOffset{0, -30, 0};
constexpr Vec3 kDisposedOffset{400, 0, 0};
constexpr Vec3 kDisposedBoxOffset{0, 100, 0};
// Items of the current row beyond the last three stack on the anchor; those three spread apart.
constexpr int kSpreadItems = 3;
constexpr float kSpreadStep = 20.0f;
// Moves cover this fraction of the way per second (times the frame time), capped per frame.
constexpr float kMoveRate = 10.0f;
constexpr float kCurrentMaxStep = 35.0f;
constexpr float kPastMaxStep = 45.0f;
constexpr float kDisposedMaxStep = 40.0f;
constexpr float kDisposedBoxMaxStep = 35.0f;

constexpr Color kStumbleTotal{0.9528302f, 0.625574f, 0.0f, 1.0f};
constexpr Color kLost{1.0f, 0.0f, 0.0f, 1.0f};

// Prefers the rectangle the view names and falls back to the one on its node. The result can still
// be null, which Make treats as a broken template.
template <typename View>
RectTransform* RectOf(const View& view) {
  if (RectTransform* rect = view.rectTransform.Get()) return rect;
  return view.GetNode().template GetComponent<RectTransform>();
}

/// Puts the rectangle's pivot at a point of its parent's plane, now and for later layouts.
void PlaceAt(RectTransform& rect, Vec3 position) {
  // The anchored position gets the same shift as the node, so a later layout does not put the
  // rectangle back. Moving from x 100 to 120 adds 20 to anchoredPosition.x; the node's own z is
  // kept.
  Node& node = rect.GetNode();
  const Vec3 local = node.LocalPosition();
  rect.anchoredPosition += Vec2{position.x - local.x, position.y - local.y};
  node.SetLocalPosition({position.x, position.y, local.z});
}

// Takes one frame's step towards the target. A missing view or rectangle is skipped, so callers
// can pass the result of Get() directly.
template <typename View>
void MoveToward(View* view, Vec3 target, float percent, float maxStep) {
  if (view == nullptr) return;
  RectTransform* rect = RectOf(*view);
  if (rect == nullptr) return;
  PlaceAt(*rect, Vector3Math::Interpolate(rect->GetNode().LocalPosition(), target, percent, maxStep));
}

void ScaleToward(Node& node, Vec3 target, float blend) { node.SetLocalScale(Lerp(node.LocalScale(), target, blend)); }

void DestroyView(Component* view) {
  if (view != nullptr) view->GetScene().Destroy(view->GetNode());
}

}  // namespace

std::string_view ComboTrickList::TrickNameKey(TrickType type) {
  switch (type) {
    case TrickType::KickFlip: return "trick_kickflip";
    case TrickType::Grab: return "trick_grab";
    case TrickType::Grind: return "trick_grind";
    case TrickType::Manual: return "trick_manual";
    case TrickType::WallRide: return "trick_wallride";
  }
  // Reached only by a value outside the listed kinds. With no default case, a compiler that checks
  // enum switches can point out a newly added kind.
  return "";
}

void ComboTrickList::Bind(RectTransform* panel, RectTransform* startAnchor, RectTransform* endAnchor) {
  panel_ = CompRef<RectTransform>(panel);
  start_ = CompRef<RectTransform>(startAnchor);
  end_ = CompRef<RectTransform>(endAnchor);
}

// Converts through world space, so the result can be compared with the local positions of the
// panel's children. It dereferences panel_, which must be alive.
Vec3 ComboTrickList::PositionOf(const RectTransform& rect) const {
  const Vec2 point = panel_->WorldToLocal(rect.GetNode().WorldPosition());
  return {point.x, point.y, 0.0f};
}

template <typename View>
View* ComboTrickList::Make(const TemplateRef& prefab, std::string_view field, Vec3 position) {
  RectTransform* panel = panel_.Get();
  if (panel == nullptr) return nullptr;
  if (!prefab) {
    DevLog::Error("ui tuning", std::string(field) + " names no template; the combo row shows nothing");
    return nullptr;
  }
  Node& node = panel->GetScene().Instantiate(*prefab.Get(), &panel->GetNode());
  View* view = node.GetComponent<View>();
  RectTransform* rect = view != nullptr ? RectOf(*view) : nullptr;
  if (rect == nullptr) {
    DevLog::Error("ui tuning", std::string(field) + " '" + prefab.name + "' has no " + std::string(View::kTypeName) +
                                   " with a layout rectangle on its root");
    // The copy is already in the scene, so it is destroyed here; otherwise a useless node would
    // stay under the panel.
    panel->GetScene().Destroy(node);
    return nullptr;
  }
  // Layout comes first because PlaceAt measures its shift from the node's current local position.
  rect->Layout(panel->Rect());
  PlaceAt(*rect, position);
  return view;
}

void ComboTrickList::Points_TrickWasAddedToCombo(const Trick& trick) {
  if (start_.Get() == nullptr) return;
  const ConstantsController& constants = ConstantsController::Shared();
  TrickItemView* item =
      Make<TrickItemView>(constants.ui.comboTrickItemPrefab, "comboTrickItemPrefab", PositionOf(*start_.Get()) + kEnterOffset);
  if (item == nullptr) return;
  if (UiText* text = item->trickText.Get()) text->text = TranslationSource::Shared().GetString(TrickNameKey(trick.type));
  if (UiImage* image = item->trickImage.Get()) {
    const PointsDataModule& points = constants.points;
    switch (trick.type) {
      case TrickType::KickFlip: image->sprite = points.kickFlipTrickSprite; break;
      case TrickType::Grab: image->sprite = points.grabTrickSprite; break;
      case TrickType::Grind: image->sprite = points.grindTrickSprite; break;
      case TrickType::Manual: image->sprite = points.manualTrickSprite; break;
      case TrickType::WallRide: break;  // the template's own picture
    }
  }
  current_.items.push_back(CompRef<TrickItemView>(item));
  // One box serves the whole row, so it is made with the first item and kept for later ones.
  if (current_.box.Get() != nullptr) return;
  const RectTransform* itemRect = RectOf(*item);
  // The item has been laid out and placed by now, so its height and position are valid. An item 60
  // units high puts the box 60 units below the item's pivot.
  ComboBoxView* box = Make<ComboBoxView>(constants.ui.comboBoxPrefab, "comboBoxPrefab",
                                         PositionOf(*itemRect) - Vec3{0, itemRect->Height(), 0});
  if (box == nullptr) return;
  if (UiText* text = box->trickComboText.Get()) text->text = "0x0";
  if (UiText* text = box->totalValueText.Get()) text->text.clear();
  if (UiImage* background = box->background.Get()) background->SetEnabled(true);
  current_.box = CompRef<ComboBoxView>(box);
}

void ComboTrickList::Points_ComboWasCompleted(const PointCombo& combo) {
  if (ComboBoxView* box = current_.box.Get()) {
    if (UiText* text = box->trickComboText.Get()) text->text.clear();
    if (UiText* total = box->totalValueText.Get()) {
      total->text = "+ " + std::to_string(combo.GetPointsWithMultiplier());
      // A stumble takes precedence over a loss when both flags are set. Otherwise the text keeps
      // the template's colour.
      if (combo.isStumble) {
        total->color = kStumbleTotal;
      } else if (combo.isLost) {
        total->color = kLost;
      }
    }
    if (UiImage* background = box->background.Get()) background->SetEnabled(false);
  }
  if (combo.isStumble) {
    for (const CompRef<TrickItemView>& item : current_.items) {
      if (item.Get() == nullptr) continue;
      if (UiImage* background = item->background.Get()) background->color = kLost;
    }
  }
  // The oldest row must go before the shift; overwriting disposed_ first would drop the references
  // and leave its nodes in the scene.
  DestroyRow(disposed_);
  disposed_ = std::move(past_);
  past_ = std::move(current_);
  // A moved-from row has no promised content, so it is emptied explicitly before the next trick is
  // added.
  current_ = {};
  pastTrickItemsTimeLeft = kPastRowSeconds;
  // The offset is replaced, not added to. If a combo of 300 follows one of 200 that is still held
  // back, only the 300 stays hidden.
  addScoreOffset = combo.isLost ? 0 : combo.GetPointsWithMultiplier();
}

void ComboTrickList::UpdateTricksText(const PointCombo& currentCombo, float frameTime) {
  if (ComboBoxView* box = current_.box.Get()) {
    if (UiText* text = box->trickComboText.Get()) {
      text->text = std::to_string(currentCombo.GetPoints()) + "x" + std::to_string(currentCombo.Size());
    }
  }
  MoveRows(frameTime);
  pastTrickItemsTimeLeft -= frameTime;
  // The box test makes this happen once per row. The timer stays at or below zero afterwards, and
  // a second call would destroy the disposed row before it could slide off.
  if (pastTrickItemsTimeLeft <= 0.0f && past_.box.Get() != nullptr) RemovePastTrickItems();
}

void ComboTrickList::MoveRows(float frameTime) {
  if (panel_.Get() == nullptr || start_.Get() == nullptr || end_.Get() == nullptr) return;
  const float percent = frameTime * kMoveRate;
  // Clamped because a frame longer than 0.1 s would otherwise carry the scale past its target.
  const float blend = Clamp01(frameTime * kMoveRate);
  const Vec3 start = PositionOf(*start_.Get());
  const Vec3 end = PositionOf(*end_.Get());

  const int n = CurrentItemCount();
  for (int i = 0; i < n; ++i) {
    // With five items the first three get 0 and the last two get 20 and 40. With two items the
    // offsets are 0 and 20.
    const float spread = kSpreadStep * static_cast<float>(std::max(0, i - std::max(0, n - kSpreadItems)));
    MoveToward(current_.items[static_cast<size_t>(i)].Get(), start + Vec3{spread, 0, 0}, percent, kCurrentMaxStep);
  }
  // Runs after the items have moved, so the box sits directly below the first item's new position
  // instead of trailing it by a frame.
  if (ComboBoxView* box = current_.box.Get(); box != nullptr && n > 0) {
    if (const TrickItemView* first = current_.items.front().Get()) {
      const RectTransform* firstRect = RectOf(*first);
      if (RectTransform* boxRect = RectOf(*box); boxRect != nullptr && firstRect != nullptr) {
        PlaceAt(*boxRect, PositionOf(*firstRect) - Vec3{0, firstRect->Height(), 0});
      }
    }
  }

  // Past items also take on the end anchor's scale, so the anchor sets both the place and the size
  // of a banked row.
  const Vec3 endScale = end_->GetNode().LocalScale();
  for (const CompRef<TrickItemView>& item : past_.items) {
    if (item.Get() == nullptr) continue;
    MoveToward(item.Get(), end + kPastOffset, percent, kPastMaxStep);
    ScaleToward(item->GetNode(), endScale, blend);
  }
  MoveToward(past_.box.Get(), end, percent, kPastMaxStep);

  for (const CompRef<TrickItemView>& item : disposed_.items) MoveToward(item.Get(), end + kDisposedOffset, percent, kDisposedMaxStep);
  // The box leaves differently from its items: it shrinks to nothing while moving up. Its node
  // exists until DestroyRow is called for this slot.
  if (ComboBoxView* box = disposed_.box.Get()) {
    ScaleToward(box->GetNode(), {0, 0, 0}, blend);
    MoveToward(box, end + kDisposedBoxOffset, percent, kDisposedBoxMaxStep);
  }
}

void ComboTrickList::RemovePastTrickItems() {
  DestroyRow(disposed_);
  disposed_ = std::move(past_);
  past_ = {};
}

// Covers the nodes and slots only. The timer and addScoreOffset keep their values, so the caller
// has to clear the held-back points itself.
void ComboTrickList::ResetComboBoxes() {
  DestroyRow(current_);
  DestroyRow(past_);
  DestroyRow(disposed_);
}

void ComboTrickList::DestroyRow(Row& row) {
  for (const CompRef<TrickItemView>& item : row.items) DestroyView(item.Get());
  DestroyView(row.box.Get());
  row = {};
}

}  // namespace gv
