// Cost of an interface screen without GPU: laying out the widget gallery and hit-testing the
// pointer, as a frame does, and building its triangles for the renderer.
#include <benchmark/benchmark.h>

#include "app/common/GameApp.h"
#include "core/graphics/FontAtlas.h"
#include "core/graphics/SpriteAtlas.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"
#include "core/ui/UiDrawList.h"
#include "core/ui/UiWorld.h"

namespace gv::bench {
namespace {

constexpr int kWidth = 1170;
constexpr int kHeight = 2532;

/// The gallery on a phone-sized screen, a second into its life.
std::unique_ptr<GameApp> OpenGallery() {
  GameAppConfig config;
  config.sceneName = "ui/gallery";
  auto app = std::make_unique<GameApp>(std::move(config));
  app->GetEngine().GetDevice().SetScreenSize(kWidth, kHeight);
  app->LoadScene();
  app->GetEngine().RunFixedFrames(1.0);
  return app;
}

void BM_ScreenLayoutAndHitTests(benchmark::State& state) {
  const auto app = OpenGallery();
  const auto canvases = app->Interface().CanvasesInDrawOrder();
  if (canvases.empty()) {
    state.SkipWithError("the gallery has no surface");
    return;
  }
  auto& canvas = const_cast<UiCanvas&>(*canvases.front());
  size_t hits = 0;
  for (auto _ : state) {
    canvas.UpdateLayout(kWidth, kHeight);
    // Two layouts and a press's picks a frame: before and after the frame's work.
    canvas.UpdateLayout(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) hits += canvas.Pick({kWidth * (0.2f + 0.2f * i), kHeight * (0.25f * i + 0.1f)}) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["nodes"] = static_cast<double>(canvas.GetNode().GetComponentsInChildren<RectTransform>().size());
}
BENCHMARK(BM_ScreenLayoutAndHitTests)->Unit(benchmark::kMicrosecond);

void BM_ScreenDrawList(benchmark::State& state) {
  const auto app = OpenGallery();
  const auto canvases = app->Interface().CanvasesInDrawOrder();
  FontAtlas font;
  if (canvases.empty() || !font.Load()) {
    state.SkipWithError("the gallery has no surface, or the font is missing");
    return;
  }
  SpriteAtlas sprites;
  sprites.Load(app->GetEngine().Templates().ResolveDataPath("ui/sprites.json"));
  UiDrawList list;
  for (auto _ : state) {
    list.Build(*canvases.front(), &sprites, &font);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["drawCalls"] = static_cast<double>(list.Batches().size());
  state.counters["triangles"] = static_cast<double>(list.Vertices().size() / 3);
}
BENCHMARK(BM_ScreenDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv::bench
