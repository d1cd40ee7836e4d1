#include "tutorial/TutorialArrow.h"

#include "core/graphics/LookNames.h"
#include "core/graphics/MeshBuilder.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "core/templates/ReadContext.h"

namespace gv {

namespace {

/// A flat arrow lying on the floor, pointing along +z: a shaft of a third of the width and a head
/// over the front 40 % of the length. Faces up, a hair above the floor so it never flickers.
std::shared_ptr<const Mesh> BuildArrow(float width, float length) {
  const float y = 0.03f;
  const float back = -0.5f * length, neck = 0.1f * length, tip = 0.5f * length;
  const float shaft = width / 6.0f, head = width / 2.0f;
  MeshBuilder builder;
  builder.AddQuad({-shaft, y, back}, {-shaft, y, neck}, {shaft, y, neck}, {shaft, y, back}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
  builder.AddTriangle({-head, y, neck}, {0, y, tip}, {head, y, neck}, {0, 0}, {0.5f, 1}, {1, 0});
  return builder.Build();
}

}  // namespace

void TutorialArrow::InstallShape() {
  LookNames::AddShape("tutorialArrow", [](const nlohmann::json& object, ReadContext& ctx) {
    Vec3 size{3.0f, 0.0f, 4.0f};
    ctx.Read(object, "size", size);
    return BuildArrow(MeshShapes::CheckedSize(size.x, 3.0f, "tutorialArrow size.x"),
                      MeshShapes::CheckedSize(size.z, 4.0f, "tutorialArrow size.z"));
  });
}

void TutorialArrow::OnStart() {
  if (!renderer) renderer = GetNode().GetComponent<MeshRenderer>();
  if (!renderer) DevLog::Error(GetNode().Name(), "a TutorialArrow's node has no MeshRenderer; nothing to show");
}

void TutorialArrow::OnFrame() {
  if (MeshRenderer* mesh = renderer.Get()) mesh->visible = GetNode().WorldPosition().z > kHideDistance;
}

}  // namespace gv
