/*
 * Draws small scenes with the real renderer in a hidden window and judges them by the colours of
 * single pixels. SetUp opens the window first, since its OpenGL ES context is needed by the
 * renderer and the render target made after it. A test then places cameras, boxes or interface
 * nodes in the engine's scene and calls Draw, which renders into the target and reads it back as
 * an Image. Components may be changed between two Draw calls, and many tests compare the pictures
 * before and after such a change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/native/GlfwWindow.h"
#include "core/graphics/Camera.h"
#include "core/graphics/Image.h"
#include "core/graphics/MeshRenderer.h"
#include "core/graphics/MeshShape.h"
#include "core/graphics/ParticleSystem.h"
#include "core/graphics/Projector.h"
#include "core/graphics/RenderSettings.h"
#include "core/graphics/RenderWorld.h"
#include "core/graphics/ScreenText.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiMask.h"
#include "core/ui/UiModelView.h"
#include "core/ui/UiPicture.h"
#include "core/ui/UiWorld.h"
#include "core/graphics/ShaderGlobals.h"
#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "course/look/CourseLook.h"
#include "render/ModelViewCache.h"
#include "render/RenderTarget.h"
#include "render/Renderer.h"

namespace gv {
namespace {

constexpr int kOtherLayer = 2;    // any layer but the default
constexpr int kOverlayLayer = 6;  // drawn by a second camera only

constexpr int kSize = 64;
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

/// Content replacing data/ for these tests: textures/checker.png, a plain magenta image that
/// stands in for the game's pattern of that name.
std::string OverlayFolder() {
  // The folder has a fixed name, so later runs find it again; create_directories accepts that, and
  // the picture is written anew.
  const auto folder = std::filesystem::temp_directory_path() / "gv_render_gl_overlay";
  std::filesystem::create_directories(folder / "textures");
  Image(4, 4, {1, 0, 1, 1}).WritePng((folder / "textures" / "checker.png").string());
  return folder.string();
}

/// A hidden window's context, a renderer and a 64 x 64 picture; a camera at the origin looking
/// along +z that clears to kBackground. Every drawer is unlit so colours come out exactly.
class RendererGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = native::GlfwWindow::Open({.width = kSize, .height = kSize, .visible = false, .samples = 0},
                                       engine_.GetInput(), engine_.GetDevice());
    if (!window_) {
      // Without a context the tests are skipped, unless GV_REQUIRE_GL is set: then a machine that
      // is meant to have one fails instead of passing quietly. Both macros return from SetUp, and
      // TearDown still runs, with renderer_ and window_ empty.
      if (std::getenv("GV_REQUIRE_GL") != nullptr) {
        FAIL() << "no GL ES 3.0 context: " << (DevLog::Count() > 0 ? DevLog::Lines().back() : "");
      }
      GTEST_SKIP() << "no GL ES 3.0 context (no display): the window test stage runs these under Xvfb";
    }
    CourseLook::Install();  // the game's patterns, which the textures name
    world_ = &RenderWorld::Install(engine_);
    // The renderer finds its files through the engine's data path lookup, which is how the overlay
    // folder gets ahead of the usual content.
    renderer_ = std::make_unique<Renderer>(
        *world_, [this](std::string_view path) { return engine_.Templates().ResolveDataPath(path); });
    ASSERT_TRUE(renderer_->Initialise());
    ASSERT_TRUE(target_.Create(kSize, kSize, 0));
    camera_ = &AddCamera("Camera", 0.0f);
  }
  void TearDown() override {
    // The renderer goes before the window, because releasing GL objects needs the context the
    // window owns.
    renderer_.reset();
    window_.reset();
  }

  Camera& AddCamera(const char* name, float depth) {
    Camera& camera = engine_.GetScene().CreateNode(name).AddComponent<Camera>();
    camera.clearMode = CameraClearMode::SolidColor;
    camera.backgroundColor = kBackground;
    camera.depth = depth;
    return camera;
  }
  MeshRenderer& AddBox(const Vec3& position, const Vec3& size, const Color& color, int layer = layers::kDefault) {
    Node& node = engine_.GetScene().CreateNode("box");
    node.SetLocalPosition(position);
    Material material;
    material.color = color;
    material.unlit = true;
    return node.AddComponent<MeshRenderer>(MeshShapes::Box(size), material, layer);
  }
  /// A node over the part of a square interface between the anchors, on a surface of its own.
  Node& AddInterfaceNode(const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    // The renderer draws no interface until it is given one, so tests that use the interface
    // connect it here or by themselves.
    renderer_->SetInterface(&UiWorld::Install(engine_));
    Node& root = engine_.GetScene().CreateNode("Interface");
    // The reference resolution equals the picture's size, so one interface unit is one pixel.
    root.AddComponent<UiCanvas>().referenceResolution = {kSize, kSize};
    root.AddComponent<RectTransform>();
    Node& node = engine_.GetScene().CreateNode(name, &root);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // With no size of its own, the rectangle spans exactly the area between its anchors: {0, 0} to
    // {0.5, 1} covers pixel columns 0 to 31 at full height.
    rect.sizeDelta = {0, 0};
    return node;
  }
  /// Runs a frame and lays the interface of a node of AddInterfaceNode out.
  void LayOut(Node& node) {
    engine_.RunFrame(1.0 / 60.0);
    // Expects the canvas on the node's direct parent, as AddInterfaceNode builds it.
    node.Parent()->GetComponent<UiCanvas>()->UpdateLayout(kSize, kSize);
  }
  /// A model view of `camera` over the left half of a square interface, laid out.
  UiModelView& AddModelView(Camera& camera, bool cached = false) {
    Node& view = AddInterfaceNode("Showcase", {0, 0}, {0.5f, 1});
    auto& model = view.AddComponent<UiModelView>();
    model.camera = CompRef<Camera>(&camera);
    model.cached = cached;
    LayOut(view);
    return model;
  }
  Image Draw() {
    // The target has to be bound before Render, so that the picture lands in it and not in the
    // window.
    target_.Bind();
    renderer_->Render(kSize, kSize);
    Image picture;
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns an Image.
    EXPECT_TRUE(target_.ReadPixels(picture));
    return picture;
  }
  // Compares red, green and blue and leaves alpha out. The default tolerance is about five steps
  // of an 8-bit channel, 0.02 × 255 = 5.1.
  static bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
  }
  static Color Centre(const Image& picture) { return picture.GetPixel(kSize / 2, kSize / 2); }
  // Row 0 is the top of the picture, so this is next to the top-left corner, inside the outermost
  // pixels.
  static Color Corner(const Image& picture) { return picture.GetPixel(1, 1); }

  // The configuration has to be complete when the engine is constructed, so a lambda called on the
  // spot fills it in. OverlayFolder thereby writes its picture before the engine exists.
  Engine engine_{[] {
    EngineConfig config;
    config.overlayRoot = OverlayFolder();
    return config;
  }()};
  std::unique_ptr<native::GlfwWindow> window_;
  RenderWorld* world_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  RenderTarget target_;
  Camera* camera_ = nullptr;
};

TEST_F(RendererGlTest, ABoxInViewShowsItsColourUnlessItsLayerIsNotDrawn) {
  MeshRenderer& box = AddBox({0, 0, 5}, {1, 1, 1}, kRed);
  Image picture = Draw();
  EXPECT_TRUE(Near(Centre(picture), kRed));
  EXPECT_TRUE(Near(Corner(picture), kBackground));

  box.layer = kOtherLayer;
  camera_->cullingMask = ~layers::Bit(kOtherLayer);
  EXPECT_TRUE(Near(Centre(Draw()), kBackground));
}

// When opaque batches go nearest first, as the queue's tests expect, the blue box is drawn after
// the red one, and only the depth test keeps it from painting over it.
TEST_F(RendererGlTest, NearerOpaqueSurfacesHideFartherOnesWhateverTheOrder) {
  AddBox({0, 0, 10}, {4, 4, 0.5f}, kBlue);
  AddBox({0, 0, 6}, {1, 1, 0.5f}, kRed);
  const Image picture = Draw();
  EXPECT_TRUE(Near(Centre(picture), kRed));
  // The red front face reaches 0.5 / 5.75 ≈ 0.09 to the side per unit of distance and the blue one
  // 2 / 9.75 ≈ 0.21. Eight pixels from the centre falls between the two.
  EXPECT_TRUE(Near(picture.GetPixel(kSize / 2 + 8, kSize / 2), kBlue));
}

TEST_F(RendererGlTest, FogTurnsFarSurfacesIntoTheFogColour) {
  auto& look = engine_.GetScene().CreateNode("Look").AddComponent<RenderSettings>();
  look.fog = true;
  look.fogStart = 10.0f;
  look.fogEnd = 20.0f;
  look.fogColor = {0, 1, 0, 1};
  MeshRenderer& box = AddBox({0, 0, 5}, {20, 20, 1}, kRed);
  // The front face is 4.5 away, short of fogStart, so the colour must be untouched.
  EXPECT_TRUE(Near(Centre(Draw()), kRed));
  // Now the face is 39.5 away, well past fogEnd at 20, where nothing of the box's own red may
  // remain.
  box.GetNode().SetLocalPosition({0, 0, 40});
  box.GetNode().SetLocalScale({4, 4, 1});
  EXPECT_TRUE(Near(Centre(Draw()), look.fogColor));
}

TEST_F(RendererGlTest, ASkyboxCameraShowsTheGradientFromHorizonToZenith) {
  auto& look = engine_.GetScene().CreateNode("Look").AddComponent<RenderSettings>();
  look.fog = false;
  look.sky.zenithColor = kBlue;
  look.sky.horizonColor = {1, 1, 1, 1};
  look.sky.horizonSharpness = 1.0f;  // linear, so the pixels beside the horizon stay near its colour
  // Without a sun disc the gradient alone decides the sampled colours.
  look.sky.sunSize = 0.0f;
  camera_->clearMode = CameraClearMode::Skybox;
  // The wide view lets the top row look far enough up for the gradient to show clearly.
  camera_->fieldOfView = 120.0f;
  const Image picture = Draw();
  const Color top = picture.GetPixel(kSize / 2, 0);
  const Color middle = Centre(picture);
  EXPECT_TRUE(Near(middle, look.sky.horizonColor, 0.05f));
  EXPECT_LT(top.r, middle.r - 0.3f) << "looking up, the sky turns toward the zenith colour";
  // Blue is 1 in both the horizon and the zenith colour, so it has to stay high while red falls
  // off.
  EXPECT_GT(top.b, 0.9f);
}

TEST_F(RendererGlTest, AProjectorDarkensTheSurfaceBelowItOnly) {
  camera_->GetNode().SetLocalPosition({0, 10, 0});
  camera_->GetNode().SetLocalEulerAngles({90, 0, 0});  // looking straight down
  // The floor's top is at y = 0, five below the projector: a farClip of 8 passes it, while the
  // later 4 stops at y = 1.
  AddBox({0, -0.5f, 0}, {40, 1, 40}, {1, 1, 1, 1});
  Node& node = engine_.GetScene().CreateNode("Shadow");
  node.SetLocalPosition({0, 5, 0});
  Projector& shadow = node.AddComponent<Projector>();
  // A white texture leaves the projector's black to act at full strength over its whole area.
  shadow.texture = "white";
  shadow.color = {0, 0, 0, 1};
  shadow.size = 1.0f;
  shadow.farClip = 8.0f;
  const Image picture = Draw();
  EXPECT_LT(Centre(picture).r, 0.1f);
  EXPECT_TRUE(Near(Corner(picture), {1, 1, 1, 1}));

  shadow.farClip = 4.0f;  // ends above the floor
  EXPECT_TRUE(Near(Centre(Draw()), {1, 1, 1, 1}));
}

TEST_F(RendererGlTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsWhatCameBefore) {
  Camera& overlay = AddCamera("Overlay", 1.0f);
  // Keeps the colours already drawn and clears depth alone, so the first camera's picture stays
  // visible around the overlay's box.
  overlay.clearMode = CameraClearMode::DepthOnly;
  overlay.cullingMask = layers::Bit(kOverlayLayer);
  // The first camera must not see the overlay's box, or it would draw it itself and the test would
  // prove nothing about the second camera.
  camera_->cullingMask = ~layers::Bit(kOverlayLayer);
  AddBox({0, 0, 5}, {1, 1, 1}, kBlue, kOverlayLayer);
  Image picture = Draw();
  EXPECT_TRUE(Near(Centre(picture), kBlue));
  EXPECT_TRUE(Near(Corner(picture), kBackground));

  overlay.depth = -1.0f;  // now drawn first, then cleared away by the gameplay camera
  EXPECT_TRUE(Near(Centre(Draw()), kBackground));
}

TEST_F(RendererGlTest, ACoverAroundTheCameraFadesTheWholePicture) {
  // The headstart fade: a see-through sphere around the camera, seen from inside, at its alpha.
  AddBox({0, 0, 5}, {1, 1, 1}, kRed);
  Node& node = engine_.GetScene().CreateNode("Cover");
  Material cover;
  cover.color = {0, 0, 0, 0.75f};
  cover.unlit = true;
  cover.transparent = true;
  // From inside the sphere the camera sees the back of its faces, which would otherwise be culled.
  cover.doubleSided = true;
  // Keeps the cover around the camera even when the world is bent.
  cover.curved = false;
  node.AddComponent<MeshRenderer>(MeshShapes::Sphere(3.0f, 12), cover, kOverlayLayer);
  const Image picture = Draw();
  // A cover of alpha 0.75 lets a quarter through: red 1 × 0.25 = 0.25 in the centre, and blue 0.6
  // × 0.25 = 0.15 in the corner.
  EXPECT_NEAR(Centre(picture).r, 0.25f, 0.03f);
  EXPECT_NEAR(Corner(picture).b, 0.25f * kBackground.b, 0.03f);
}

TEST_F(RendererGlTest, TheCurvedWorldBendsWhatIsDrawn) {
  AddBox({0, 30, 30}, {3, 3, 3}, kRed);
  EXPECT_TRUE(Near(Centre(Draw()), kBackground));
  // The drop at a distance of 30 is 30 / 30² × 30² = 30, which brings the box from height 30 down
  // to the camera's axis.
  ShaderGlobals::Shared().SetFloat(ShaderGlobals::kCurveY, -30.0f / (30.0f * 30.0f));
  EXPECT_TRUE(Near(Centre(Draw()), kRed));
}

TEST_F(RendererGlTest, TransparentSurfacesBlendOverWhatIsBehind) {
  MeshRenderer& glass = AddBox({0, 0, 5}, {2, 2, 0.1f}, {1, 0, 0, 0.5f});
  // AddBox makes opaque materials, so blending has to be switched on afterwards.
  glass.material.transparent = true;
  const Color centre = Centre(Draw());
  // Half of the glass plus half of the background: red 0.5 + 0.1 = 0.6, and blue 0 + 0.3 = 0.3.
  EXPECT_NEAR(centre.r, 0.5f * 1.0f + 0.5f * kBackground.r, 0.03f);
  EXPECT_NEAR(centre.b, 0.5f * kBackground.b, 0.03f);
}

TEST_F(RendererGlTest, ASilhouettedModelShowsThroughWhatHidesItAndOnlyThere) {
  AddBox({0, 0, 10}, {2, 2, 1}, kRed, kOtherLayer);  // the rider
  // The slat spans x = -3 to 0, so its right edge lies on the picture's middle column and splits
  // the rider in two.
  AddBox({-1.5f, 0, 6}, {3, 4, 0.5f}, kBlue);        // a slat hiding its left half
  camera_->silhouetteMask = layers::Bit(kOtherLayer);
  camera_->silhouetteColor = {1, 1, 1, 0.5f};
  // Columns 29 and 35 lie three pixels to either side of the slat's edge, both on the rider;
  // column 8 is far enough left to show the slat without the rider behind it.
  const int hidden = kSize / 2 - 3, seen = kSize / 2 + 3, wallOnly = 8;
  Image picture = Draw();
  // White at alpha 0.5 over blue gives (0.5, 0.5, 1).
  EXPECT_TRUE(Near(picture.GetPixel(hidden, kSize / 2), {0.5f, 0.5f, 1.0f, 1})) << "a pale ghost over the slat";
  EXPECT_TRUE(Near(picture.GetPixel(seen, kSize / 2), kRed)) << "in sight it covers its own silhouette";
  EXPECT_TRUE(Near(picture.GetPixel(wallOnly, kSize / 2), kBlue));

  camera_->silhouetteDistance = 5.0f;  // the rider is farther than that
  picture = Draw();
  EXPECT_TRUE(Near(picture.GetPixel(hidden, kSize / 2), kBlue));
  EXPECT_TRUE(Near(picture.GetPixel(seen, kSize / 2), kRed));
}

TEST_F(RendererGlTest, TexturesComeFromContentFilesBeforePatternsAndMissingOnesAreWhite) {
  MeshRenderer& box = AddBox({0, 0, 5}, {2, 2, 1}, {1, 1, 1, 1});
  box.material.texture = "checker";
  EXPECT_TRUE(Near(Centre(Draw()), {1, 0, 1, 1}));

  // Emptied so that the message looked for below must come from the next draw.
  DevLog::Clear();
  box.material.texture = "no_such_texture";
  EXPECT_TRUE(Near(Centre(Draw()), {1, 1, 1, 1}));
  EXPECT_TRUE(DevLog::Contains("textures/no_such_texture.png"));
}

TEST_F(RendererGlTest, AMaterialNamingAGlobalTextureDrawsTheTextureTheNameStandsFor) {
  MeshRenderer& box = AddBox({0, 0, 5}, {2, 2, 1}, {1, 1, 1, 1});
  box.material.texture = "Surface";
  ShaderGlobals::Shared().SetTexture("Surface", "checker");
  // Magenta is the content of the file named checker, so the name was exchanged before the texture
  // was looked up.
  EXPECT_TRUE(Near(Centre(Draw()), {1, 0, 1, 1}));
  ShaderGlobals::Shared().SetTexture("Surface", "");
  DevLog::Clear();
  EXPECT_TRUE(Near(Centre(Draw()), {1, 1, 1, 1}));
  // With the global no longer naming a texture, the material's own name is looked up as a file and
  // reported as missing.
  EXPECT_TRUE(DevLog::Contains("textures/Surface.png"));
}

TEST_F(RendererGlTest, BoxMappedTexturesKeepTheirSizeInWorldUnitsHoweverTheNodeIsScaled) {
  MeshRenderer& box = AddBox({0, 0, 6}, {3, 3, 1}, {1, 1, 1, 1});
  box.material.texture = "grid";
  box.material.boxMapped = true;
  const Image sized = Draw();
  // A unit box scaled by 3 takes up the same space as the 3 x 3 x 1 box before it, so any
  // difference between the pictures comes from the texture mapping.
  box.mesh = MeshShapes::Box({1, 1, 1});
  box.GetNode().SetLocalScale({3, 3, 1});
  const Image stretched = Draw();
  // The scaled unit box stays in place, and ordinary mapping now stretches the grid along with it.
  box.material.boxMapped = false;
  const Image plain = Draw();
  auto differing = [](const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) n += Near(a.GetPixel(x, y), b.GetPixel(x, y), 0.05f) ? 0 : 1;
    }
    return n;
  };
  // One percent of the 4096 pixels, rounded down to 40, allows for small deviations along edges
  // and grid lines.
  EXPECT_LT(differing(sized, stretched), kSize * kSize / 100);
  EXPECT_GT(differing(sized, plain), kSize * kSize / 100);
}

TEST_F(RendererGlTest, ParticlesAndScreenTextDrawOverThePicture) {
  Node& node = engine_.GetScene().CreateNode("Glow");
  node.SetLocalPosition({0, 0, 5});
  auto& glow = node.AddComponent<ParticleSystem>();
  glow.texture = "white";
  glow.sizeStart = glow.sizeEnd = 1.0f;
  // A particle without speed stays at the node, in the middle of the picture.
  glow.speedMin = glow.speedMax = 0.0f;
  glow.colorStart = glow.colorEnd = {0, 1, 0, 1};
  glow.Emit(1);
  EXPECT_TRUE(Near(Centre(Draw()), {0, 1, 0, 1}));

  // Removes the green particle, so the text is counted on a picture without it.
  glow.Clear();
  auto& text = engine_.GetScene().CreateNode("Label").AddComponent<ScreenText>();
  text.text = "WWW";
  text.fontSize = 2000.0f;  // huge on a 64-pixel picture: letters cover most of the middle
  text.color = {1, 1, 0, 1};
  text.shadowColor = Color::Clear();
  const Image picture = Draw();
  int yellow = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) yellow += Near(picture.GetPixel(x, y), {1, 1, 0, 1}, 0.1f) ? 1 : 0;
  }
  // At least 410 of the 4096 pixels have to be the text's yellow.
  EXPECT_GT(yellow, kSize * kSize / 10);
}

TEST_F(RendererGlTest, AScaledSceneIsStretchedOverTheScreenAndTheTextsStayAtFullResolution) {
  AddBox({0, 0, 5}, {1, 1, 1}, kRed);
  auto& text = engine_.GetScene().CreateNode("Label").AddComponent<ScreenText>();
  text.text = "W";
  // The anchor's y counts upward while picture rows count downward: 0.85 puts the letter around
  // row 0.15 × 64 ≈ 10, inside the top 16 rows compared below.
  text.anchor = {0.5f, 0.85f};  // over the plain background, clear of the box
  text.fontSize = 300.0f;
  text.color = {1, 1, 0, 1};
  text.shadowColor = Color::Clear();
  const Image full = Draw();

  renderer_->SetSceneScale(0.5f);
  // Binds and renders by hand instead of through Draw, because the returned stats are needed.
  target_.Bind();
  const RenderStats stats = renderer_->Render(kSize, kSize);
  EXPECT_EQ(stats.sceneWidth, kSize / 2);
  EXPECT_EQ(stats.sceneHeight, kSize / 2);
  Image scaled;
  ASSERT_TRUE(target_.ReadPixels(scaled));
  EXPECT_TRUE(Near(Centre(scaled), kRed));
  EXPECT_TRUE(Near(scaled.GetPixel(kSize - 2, kSize - 2), kBackground)) << "the picture reaches every corner";
  EXPECT_TRUE(Near(scaled.GetPixel(1, kSize - 2), kBackground));
  int textPixels = 0;
  for (int y = 0; y < kSize / 4; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Color a = full.GetPixel(x, y), b = scaled.GetPixel(x, y);
      textPixels += Near(a, {1, 1, 0, 1}, 0.1f) ? 1 : 0;
      // The tolerance is about one step of an 8-bit channel, so a letter drawn at half size and
      // stretched would fail at its edges. The background in these rows is a single colour, which
      // stretching leaves alone.
      ASSERT_TRUE(Near(a, b, 0.004f)) << "text pixel " << x << ", " << y << " changed with the scene's scale";
    }
  }
  // Guards the comparison above, which would also pass if no letter had been drawn in either
  // picture.
  EXPECT_GT(textPixels, 20) << "the letter is in the compared rows";
}

TEST_F(RendererGlTest, TheInterfaceDrawsOverThePictureWithMasksClippingTheirChildren) {
  renderer_->SetInterface(&UiWorld::Install(engine_));
  Node& root = engine_.GetScene().CreateNode("Interface");
  root.AddComponent<UiCanvas>().referenceResolution = {kSize, kSize};
  root.AddComponent<RectTransform>();
  // A size of {0, 0} fills the area between the anchors, while equal anchors with a size make a
  // fixed rectangle centred on that point.
  auto addPicture = [&](Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Color color) -> Node& {
    Node& node = engine_.GetScene().CreateNode(name, &parent);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    node.AddComponent<UiImage>().color = color;
    return node;
  };
  addPicture(root, "Left", {0, 0}, {0.5f, 1}, {0, 0}, {1, 0, 0, 1});
  // Covers columns 32 to 63 and rows 16 to 47. Its own image is fully transparent, so it clips its
  // children without showing itself.
  Node& mask = addPicture(root, "Mask", {0.5f, 0.25f}, {1, 0.75f}, {0, 0}, Color::Clear());
  mask.AddComponent<UiMask>();
  // At 200 x 200 around the mask's centre, this would cover the whole picture if it were not
  // clipped.
  addPicture(mask, "Overflowing", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 1, 0, 1});
  engine_.RunFrame(1.0 / 60.0);
  root.GetComponent<UiCanvas>()->UpdateLayout(kSize, kSize);

  const Image picture = Draw();
  EXPECT_TRUE(Near(picture.GetPixel(kSize / 4, kSize / 2), {1, 0, 0, 1})) << "over the camera's background";
  EXPECT_TRUE(Near(picture.GetPixel(kSize * 3 / 4, kSize / 2), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(picture.GetPixel(kSize * 3 / 4, 2), kBackground)) << "clipped below the mask";
  EXPECT_TRUE(Near(picture.GetPixel(kSize * 3 / 4, kSize - 3), kBackground)) << "clipped above the mask";
}

TEST_F(RendererGlTest, AModelViewShowsItsCamerasPictureInItsRectangleOnly) {
  // With a depth of 5 this camera would draw last and turn the whole picture yellow if it took
  // part in the scene's pass.
  Camera& modelCamera = AddCamera("ModelCamera", 5.0f);
  modelCamera.backgroundColor = {1, 1, 0, 1};
  AddModelView(modelCamera);

  const Image picture = Draw();
  EXPECT_TRUE(Near(picture.GetPixel(kSize / 4, kSize / 2), {1, 1, 0, 1}));
  EXPECT_TRUE(Near(picture.GetPixel(kSize * 3 / 4, kSize / 2), kBackground))
      << "the model camera neither draws in the scene's pass nor outside its rectangle";
}

// A cached view keeps the picture drawn once it has settled in sight: a change of its model
// shows only after Refresh, and a view that leaves and comes back is drawn anew.
TEST_F(RendererGlTest, ACachedModelViewKeepsItsPictureUntilRefreshedOrShownAgain) {
  Camera& modelCamera = AddCamera("ModelCamera", 5.0f);
  modelCamera.backgroundColor = {1, 1, 0, 1};
  UiModelView& thumbnail = AddModelView(modelCamera, true);
  Node& view = thumbnail.GetNode();
  const Vec2 inside{kSize / 4.0f, kSize / 2.0f};
  // Each call draws a complete frame, so reading the colour also moves the cache on by one frame.
  const auto shown = [&] { return Draw().GetPixel(static_cast<int>(inside.x), static_cast<int>(inside.y)); };

  // Draws exactly as many frames as a view needs to settle, after which the picture is kept.
  for (int frame = 0; frame < ModelViewCache::kSettleFrames; ++frame) EXPECT_TRUE(Near(shown(), {1, 1, 0, 1}));
  modelCamera.backgroundColor = {0, 1, 1, 1};
  EXPECT_TRUE(Near(shown(), {1, 1, 0, 1})) << "the kept picture, not the camera";
  thumbnail.Refresh();
  EXPECT_TRUE(Near(shown(), {0, 1, 1, 1})) << "drawn anew once refreshed";

  modelCamera.backgroundColor = {1, 0, 1, 1};
  view.SetActive(false);
  // A frame has to be drawn while the view is switched off, so that the renderer sees it leave
  // before it returns.
  Draw();
  view.SetActive(true);
  EXPECT_TRUE(Near(shown(), {1, 0, 1, 1})) << "drawn anew when it comes back into sight";
}

TEST_F(RendererGlTest, APictureMadeAtRunTimeShowsUprightWithSquarePixelsAndFollowsItsChanges) {
  Node& node = AddInterfaceNode("Code", {0.5f, 0}, {1, 1});
  auto& picture = node.AddComponent<UiPicture>();
  LayOut(node);
  // A UiPicture without content must leave the background alone instead of drawing a white
  // rectangle.
  EXPECT_TRUE(Near(Draw().GetPixel(kSize * 3 / 4, kSize / 2), kBackground)) << "no picture yet: nothing drawn";

  // A picture of three rows: black on top, then white, then red.
  Image rows(1, 3, Color::White());
  rows.SetPixel(0, 0, Color::Black());
  rows.SetPixel(0, 2, {1, 0, 0, 1});
  picture.SetPicture(rows);
  Image shown = Draw();
  EXPECT_TRUE(Near(shown.GetPixel(kSize * 3 / 4, 2), Color::Black())) << "the picture's top row at the top";
  // The three rows share 64 pixels, about 21.3 each, so row 22 is just past the edge between black
  // and white. Blending neighbours would give a grey of about 0.55 there.
  EXPECT_TRUE(Near(shown.GetPixel(kSize * 3 / 4, kSize / 3 + 1), Color::White())) << "not blended into its neighbours";
  EXPECT_TRUE(Near(shown.GetPixel(kSize * 3 / 4, kSize - 3), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(shown.GetPixel(kSize / 4, kSize / 2), kBackground)) << "only in its rectangle";

  rows.SetPixel(0, 0, {0, 0, 1, 1});
  // Changing the local image is not enough for the test: the picture is handed over again, and the
  // renderer has to notice the new content behind the same component.
  picture.SetPicture(rows);
  EXPECT_TRUE(Near(Draw().GetPixel(kSize * 3 / 4, 2), {0, 0, 1, 1})) << "uploaded again once changed";
}

}  // namespace
}  // namespace gv
