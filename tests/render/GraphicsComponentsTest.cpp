/*
 * Loads JSON templates through an engine and checks what the graphics components make of them:
 * authored values, values taken from named styles, layers and shapes, and the fallbacks for bad
 * input. The fixture registers the names and component types first, because the reader resolves
 * both while it parses. The last test goes a step further and instantiates a template into the
 * scene, where the RenderWorld has to find the copies.
 */
#include <gtest/gtest.h>

#include "core/engine/Engine.h"
#include "core/graphics/Camera.h"
#include "core/graphics/DirectionalLight.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RegisterGraphicsComponents.h"
#include "core/graphics/RenderSettings.h"
#include "core/graphics/RenderWorld.h"
#include "core/graphics/ScreenText.h"
#include "core/graphics/LookNames.h"
#include "core/log/DevLog.h"
#include "core/templates/ReadContext.h"

namespace gv {
namespace {

// A layer is a bit index, not a mask: layers::Bit turns it into the value that culling masks
// combine.
constexpr int kTestHazardLayer = 2;

/// A look as a game names it: one style per kind of use, a layer and a shape of its own.
void NameTestLook() {
  // Only the reflectivity is set, so a renderer showing 0.65 can have got it from nowhere but this
  // style.
  Material steel;
  steel.reflectivity = 0.65f;
  LookNames::AddStyle("testSteel", steel);
  Material blob;
  // A projector takes both colour and texture from this style, and the half-transparent colour
  // lets a test tell them from defaults.
  blob.color = {0.1f, 0.1f, 0.2f, 0.5f};
  blob.texture = "test_blob";
  LookNames::AddStyle("testShadow", blob);
  LookNames::AddLayer("testHazard", kTestHazardLayer);
  // The reader sees the fields written beside "shape" in the component. With "side": 3 it returns
  // a 3 x 0.1 x 3 box; without the field, side keeps its 1.
  LookNames::AddShape("testSlab", [](const nlohmann::json& j, ReadContext& ctx) {
    float side = 1.0f;
    ctx.Read(j, "side", side);
    return MeshShapes::Box({side, 0.1f, side});
  });
}

// Gives each test an engine of its own with the graphics components registered. The log is cleared
// last, so whatever a test finds in it comes from its own loading and not from the setup.
class GraphicsComponentsTest : public ::testing::Test {
 protected:
  GraphicsComponentsTest() {
    NameTestLook();
    RegisterGraphicsComponents(engine_.Registry());
    DevLog::Clear();
  }
  // The single template key cannot clash, since each test loads one document into its own engine.
  // Callers check the result for null before using it.
  const Node* Load(const char* json) { return engine_.Templates().AddFromText("test/look", json); }
  Engine engine_;
};

TEST_F(GraphicsComponentsTest, EveryComponentReadsItsAuthoredFields) {
  const Node* root = Load(R"({
    "name": "Root",
    "components": [
      { "type": "RenderSettings", "fog": true, "fogColor": "#102030", "fogStart": 10, "fogEnd": 90,
        "ambientSource": "Color", "ambientColor": [0.2, 0.3, 0.4], "sky": { "zenithColor": "#0000FF", "sunSize": 2 },
        "reflectionMode": "Custom", "customReflection": { "preset": "sky_dusk", "horizonColor": "#FF0000" },
        "reflectionIntensity": 0.5 },
      { "type": "DirectionalLight", "color": "#FFEEDD", "intensity": 0.8 },
      { "type": "Camera", "fieldOfView": 55, "nearClip": 0.5, "farClip": 300, "clearMode": "DepthOnly",
        "cullingMask": ["default", "testHazard"], "depth": 2, "backgroundColor": "#336699" }
    ],
    "children": [
      { "name": "Rail", "components": [ { "type": "MeshRenderer", "shape": "cylinder", "radius": 0.1, "height": 8,
          "axis": 2, "layer": "default", "material": { "style": "testSteel", "textureOffset": [0, 0.5] } } ] },
      { "name": "Shadow", "components": [ { "type": "Projector", "style": "testShadow", "size": 0.9, "farClip": 7,
          "receiverMask": "all" } ] },
      { "name": "RedShadow", "components": [ { "type": "Projector", "color": "#FF0000", "style": "testShadow" } ] },
      { "name": "Slab", "components": [ { "type": "MeshRenderer", "shape": "testSlab", "side": 3,
          "layer": "testHazard" } ] },
      { "name": "Sparks", "components": [ { "type": "ParticleSystem", "emissionRate": 40, "blend": "Additive",
          "space": "Local", "colorStart": "#FFCC00", "seed": 9, "maxParticles": 64 } ] },
      { "name": "Label", "components": [ { "type": "ScreenText", "text": "Hi", "anchor": [0.5, 0.9],
          "alignment": "Right", "fontSize": 30 } ] }
    ]
  })");
  ASSERT_NE(root, nullptr);
  // The streamed front() is evaluated only when the comparison fails, and then the log has at
  // least one line; on success the empty log is not touched.
  EXPECT_EQ(DevLog::Count(), 0u) << DevLog::Lines().front();

  const auto* settings = root->GetComponent<RenderSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->fogEnd, 90.0f);
  EXPECT_EQ(settings->ambientSource, AmbientSource::Color);
  // Six hex digits carry no alpha, which then reads as fully opaque.
  EXPECT_EQ(settings->sky.zenithColor, (Color{0, 0, 1, 1}));
  EXPECT_EQ(settings->sky.sunSize, 2.0f);
  // The custom reflection starts from the preset and replaces just the fields written beside it:
  // the horizon turns red, while the zenith still equals that of the untouched preset loaded
  // below.
  EXPECT_EQ(settings->ReflectionSky().horizonColor, (Color{1, 0, 0, 1}));
  SkyMaterial dusk;
  SkyMaterial::Named("sky_dusk", dusk);
  EXPECT_EQ(settings->ReflectionSky().zenithColor, dusk.zenithColor);

  EXPECT_EQ(root->GetComponent<DirectionalLight>()->intensity, 0.8f);
  const auto* camera = root->GetComponent<Camera>();
  EXPECT_EQ(camera->clearMode, CameraClearMode::DepthOnly);
  // The names in the list are combined into one mask with a bit for each layer.
  EXPECT_EQ(camera->cullingMask, layers::Bit(layers::kDefault) | layers::Bit(kTestHazardLayer));
  EXPECT_EQ(camera->depth, 2.0f);

  const auto* rail = root->FindChild("Rail")->GetComponent<MeshRenderer>();
  ASSERT_NE(rail->mesh, nullptr);
  // Axis 2 lays the cylinder along z, so its height of 8 shows up as the depth of the bounds.
  EXPECT_NEAR(rail->mesh->LocalBounds().Size().z, 8.0f, 1e-4f);
  EXPECT_EQ(rail->layer, layers::kDefault);
  // Reflectivity comes from the style and the offset from the field next to it: the material block
  // adds to a style without resetting it.
  EXPECT_EQ(rail->material.reflectivity, 0.65f);
  EXPECT_EQ(rail->material.textureOffset.y, 0.5f);
  const auto* slab = root->FindChild("Slab")->GetComponent<MeshRenderer>();
  // Mesh pointers are compared, which works because equal shape descriptions share one mesh. It
  // shows that the named shape was built with the authored side of 3.
  EXPECT_EQ(slab->mesh, MeshShapes::Box({3, 0.1f, 3}));
  EXPECT_EQ(slab->layer, kTestHazardLayer);

  const auto* shadow = root->FindChild("Shadow")->GetComponent<Projector>();
  EXPECT_EQ(shadow->texture, "test_blob");
  EXPECT_EQ(shadow->color, (Color{0.1f, 0.1f, 0.2f, 0.5f}));
  EXPECT_EQ(shadow->receiverMask, layers::kAll);
  // A style is where a decal starts from, wherever it stands among the fields: a colour written
  // beside it wins.
  const auto* redShadow = root->FindChild("RedShadow")->GetComponent<Projector>();
  EXPECT_EQ(redShadow->texture, "test_blob");
  EXPECT_EQ(redShadow->color, (Color{1, 0, 0, 1}));
  const auto* sparks = root->FindChild("Sparks")->GetComponent<ParticleSystem>();
  EXPECT_EQ(sparks->blend, ParticleBlend::Additive);
  EXPECT_EQ(sparks->space, ParticleSpace::Local);
  EXPECT_EQ(sparks->seed, 9u);
  EXPECT_EQ(root->FindChild("Label")->GetComponent<ScreenText>()->alignment, TextAlignment::Right);
}

// A bad field must not cost the whole component: the load still succeeds, each component exists,
// and the faulty values are replaced one by one.
TEST_F(GraphicsComponentsTest, BadFieldsAreLoggedAndKeepSafeDefaults) {
  const Node* root = Load(R"({
    "components": [ { "type": "Camera", "nearClip": 5, "farClip": 1, "cullingMask": ["default", "nowhere"] },
                    { "type": "RenderSettings", "sky": "sky_plaid" } ],
    "children": [
      { "name": "A", "components": [ { "type": "MeshRenderer", "shape": "teapot", "layer": 40,
          "material": { "style": "sparkly", "emission": 3 } } ] },
      { "name": "B", "components": [ { "type": "ParticleSystem", "maxParticles": 999999, "blend": "Glow" } ] }
    ]
  })");
  ASSERT_NE(root, nullptr);
  const auto* camera = root->GetComponent<Camera>();
  // A near plane of 5 lies beyond the far plane of 1. Neither number is kept, and both planes go
  // back to their defaults as a pair.
  EXPECT_EQ(camera->nearClip, 0.3f);
  EXPECT_EQ(camera->farClip, 400.0f);
  // One unknown name voids the whole list. The mask becomes all layers and is not narrowed to the
  // one name that was valid.
  EXPECT_EQ(camera->cullingMask, layers::kAll);
  const auto* a = root->FindChild("A")->GetComponent<MeshRenderer>();
  ASSERT_NE(a->mesh, nullptr);
  // An unknown shape name still yields a mesh, the unit box, so the renderer never holds a null
  // one here.
  EXPECT_EQ(a->mesh, MeshShapes::Box({1, 1, 1}));
  EXPECT_EQ(a->layer, layers::kDefault);
  // The emission of 3 ends at 1 even though the style beside it is unknown, so the rest of the
  // material is still read.
  EXPECT_EQ(a->material.emission, 1.0f);
  const auto* b = root->FindChild("B")->GetComponent<ParticleSystem>();
  EXPECT_EQ(b->maxParticles, 10000);
  EXPECT_EQ(b->blend, ParticleBlend::Alpha);
  EXPECT_EQ(root->GetComponent<RenderSettings>()->sky, SkyMaterial{});
  // The log is searched for field names, so a message has to name the field it complains about.
  // Emission is limited too but is not among the names expected here.
  for (const char* field : {"farClip", "cullingMask", "sky", "shape", "layer", "style", "maxParticles", "blend"}) {
    EXPECT_TRUE(DevLog::Contains(field)) << field;
  }
}

TEST_F(GraphicsComponentsTest, TheRenderWorldPicksUpCopiedTemplatesAndTheFirstActiveSettings) {
  // The world is installed before anything is instantiated, so it has to pick up nodes that join
  // the scene later.
  RenderWorld& world = RenderWorld::Install(engine_);
  const Node* look = Load(R"({ "components": [ { "type": "RenderSettings", "fogEnd": 77 },
                                               { "type": "DirectionalLight" } ],
                              "children": [ { "components": [ { "type": "MeshRenderer" } ] } ] })");
  Node& off = engine_.GetScene().Instantiate(*look);
  // Only this copy is switched off; the template and the second copy made from it stay active.
  off.SetActive(false);
  engine_.GetScene().Instantiate(*look);
  // Both copies count, the inactive one included, while the renderer inside the template itself
  // does not: two, not three.
  EXPECT_EQ(world.MeshRenderers().size(), 2u);
  ASSERT_NE(world.ActiveSettings(), nullptr);
  // Child 0 is the inactive copy, so the settings and the light must both come from child 1.
  EXPECT_EQ(world.ActiveSettings(), engine_.GetScene().Root().Child(1)->GetComponent<RenderSettings>());
  EXPECT_EQ(world.ActiveLight(), engine_.GetScene().Root().Child(1)->GetComponent<DirectionalLight>());
}

}  // namespace
}  // namespace gv
