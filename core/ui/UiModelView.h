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
class UiModelView final : public ComponentOf<UiModelView> {
 public:
  static constexpr std::string_view kTypeName = "UiModelView";
  static const FieldTable<UiModelView>& Fields();  ///< see RegisterUiComponents
  static constexpr uint32_t kHooks = kHookStart;

  CompRef<Camera> camera;

  void OnStart() override;
};

}  // namespace gv
