#pragma once

#include <string_view>
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "core/templates/TemplateRef.h"
#include "run/scoring/PointCombo.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

class RectTransform;

/// The rows of tricks a screen shows while the skater chains a combo: the current row grows a
/// trick item at a time, with a combo box below it counting "points x tricks"; a banked combo's
/// row moves to the end anchor and shows its total for a while (the past row), then slides off
/// (the disposed row) and is destroyed when the next row follows it. The rows are made from the
/// tuning's item and box templates under the screen's safe-area panel; the list owns them.
///
/// It also holds back the score text: a banked combo's value is not shown in the score until
/// its row's display time has run out (`addScoreOffset`).
class ComboTrickList {
 public:
  /// Seconds a banked combo's row stays at the end anchor.
  static constexpr float kPastRowSeconds = 5.0f;

  /// Where the rows live: the panel they are made under and the two anchors, children of it.
  void Bind(RectTransform* panel, RectTransform* startAnchor, RectTransform* endAnchor);

  /// A trick joined the combo: a new item slides in from the right of the start anchor.
  void Points_TrickWasAddedToCombo(const Trick& trick);
  /// The combo was banked or lost: its row becomes the past row and shows the total.
  void Points_ComboWasCompleted(const PointCombo& combo);
  /// One frame of the rows' moves and the current box's text; counts the past row down.
  void UpdateTricksText(const PointCombo& currentCombo, float frameTime);
  /// The past row leaves: it becomes the disposed row, destroying the one before.
  void RemovePastTrickItems();
  /// Destroys every row (a run reset).
  void ResetComboBoxes();

  /// The translation key of the trick's kind as its item names it.
  static std::string_view TrickNameKey(TrickType type);

  float pastTrickItemsTimeLeft = 0.0f;  ///< seconds the past row has left; may go to -1
  int addScoreOffset = 0;               ///< points the score text holds back

  int CurrentItemCount() const { return static_cast<int>(current_.items.size()); }
  TrickItemView* CurrentItem(size_t index) const { return index < current_.items.size() ? current_.items[index].Get() : nullptr; }
  int PastItemCount() const { return static_cast<int>(past_.items.size()); }
  int DisposedItemCount() const { return static_cast<int>(disposed_.items.size()); }
  ComboBoxView* CurrentComboBox() const { return current_.box.Get(); }
  ComboBoxView* PastComboBox() const { return past_.box.Get(); }

 private:
  struct Row {
    std::vector<CompRef<TrickItemView>> items;
    CompRef<ComboBoxView> box;
  };

  /// A copy of the template under the panel, laid out at `position` (in the panel's plane);
  /// nullptr, with a log line, when the template is missing or lacks the component.
  template <typename View>
  View* Make(const TemplateRef& prefab, std::string_view field, Vec3 position);
  void DestroyRow(Row& row);
  void MoveRows(float frameTime);
  /// A point of the panel's plane where the rectangle's pivot sits.
  Vec3 PositionOf(const RectTransform& rect) const;

  CompRef<RectTransform> panel_;
  CompRef<RectTransform> start_;
  CompRef<RectTransform> end_;
  Row current_, past_, disposed_;
};

}  // namespace gv
