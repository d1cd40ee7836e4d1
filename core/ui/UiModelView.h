#pragma once

#include "core/graphics/Camera.h"
#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

/// A 3D picture inside a screen: its camera's view of the scene is drawn into the node's layout
/// rectangle, at its place in the interface's drawing order (over what is drawn before it, under
/// what follows). The camera draws only here: the view turns it off for the scene's own pass when
/// it starts. Put the model on a layer the gameplay cameras do not draw.
///
/// A cached view (a thumbnail) is drawn once into a picture of its own, which is shown every
/// frame after; it is drawn again when it grows, when it comes back into sight (its models take
/// their pose in its first frames) and when its owner calls Refresh because the model changed.
/// A renderer that cannot keep pictures draws a cached view live, like any other.
class UiModelView final : public ComponentOf<UiModelView> {
 public:
  static constexpr std::string_view kTypeName = "UiModelView";
  static const FieldTable<UiModelView>& Fields();  ///< see RegisterUiComponents
  static constexpr uint32_t kHooks = kHookStart;

  CompRef<Camera> camera;
  bool cached = false;

  void OnStart() override;
  /// The model looks different now (repainted, turned): a cached view is drawn anew.
  void Refresh() { ++revision_; }
  /// Counts the Refresh calls, so a kept picture knows whether it is still the model's.
  uint64_t Revision() const { return revision_; }

 private:
  uint64_t revision_ = 0;
};

}  // namespace gv
