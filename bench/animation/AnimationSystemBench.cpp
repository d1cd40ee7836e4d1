// Cost of one fixed step of animation for a full run's cast: the skater and four rivals, each a
// character of 22 bones and a board of 3, every clip keyed on every bone, about a third of the
// time crossfading. Reports the time per fixed step for all ten animators.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/AnimationSystem.h"
#include "core/animation/Animator.h"
#include "core/log/DevLog.h"

namespace gv {
namespace {

const std::vector<std::string> kCharacterBones = {
    "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/ShoulderL", "Hips/Spine/Chest/ShoulderL/ArmL", "Hips/Spine/Chest/ShoulderL/ArmL/ForearmL",
    "Hips/Spine/Chest/ShoulderL/ArmL/ForearmL/HandL", "Hips/Spine/Chest/ShoulderR", "Hips/Spine/Chest/ShoulderR/ArmR",
    "Hips/Spine/Chest/ShoulderR/ArmR/ForearmR", "Hips/Spine/Chest/ShoulderR/ArmR/ForearmR/HandR", "Hips/ThighL",
    "Hips/ThighL/ShinL", "Hips/ThighL/ShinL/FootL", "Hips/ThighL/ShinL/FootL/ToeL", "Hips/ThighR", "Hips/ThighR/ShinR",
    "Hips/ThighR/ShinR/FootR", "Hips/ThighR/ShinR/FootR/ToeR", "Hips/Board"};
const std::vector<std::string> kBoardBones = {"Deck", "Deck/FrontTruck", "Deck/BackTruck"};

/// A clip of `seconds` with a key every 0.1 s on each bone's rotation and position.
std::string ClipText(const std::vector<std::string>& bones, float seconds, float swing) {
  std::string text = R"({"curves": [)";
  for (size_t b = 0; b < bones.size(); ++b) {
    std::string rotation;
    std::string position;
    for (int k = 0; k * 0.1f <= seconds + 1e-4f; ++k) {
      const float t = k * 0.1f;
      const float angle = (k % 2 == 0 ? 1.0f : -1.0f) * swing * static_cast<float>(b % 5 + 1);
      rotation += (k ? ", [" : "[") + std::to_string(t) + ", " + std::to_string(angle) + ", " +
                  std::to_string(angle * 0.5f) + ", 0]";
      position += (k ? ", [" : "[") + std::to_string(t) + ", 0, " + std::to_string(0.01f * k) + ", 0]";
    }
    text += (b ? ", " : "") + std::string(R"({"path": ")") + bones[b] + R"(", "rotation": [)" + rotation +
            R"(], "position": [)" + position + "]}";
  }
  return text + "]}";
}

/// Three looping states that hand over to each other every loop with a 0.2 s crossfade.
std::string ControllerText(const std::string& prefix) {
  std::string states;
  for (int s = 0; s < 3; ++s) {
    const std::string name = prefix + std::to_string(s);
    const std::string next = prefix + std::to_string((s + 1) % 3);
    states += (s ? ", " : "") + std::string(R"({"name": ")") + name + R"(", "clip": ")" + name +
              R"(", "loop": true, "transitions": [{"to": ")" + next + R"(", "exitTime": 0.9, "duration": 0.2}]})";
  }
  return R"({"states": [)" + states + "]}";
}

Node& BuildModel(Scene& scene, const std::string& name, const std::vector<std::string>& bones) {
  Node& root = scene.CreateNode(name);
  for (const std::string& path : bones) {
    const size_t slash = path.rfind('/');
    Node* parent = slash == std::string::npos ? &root : root.Find(path.substr(0, slash));
    scene.CreateNode(slash == std::string::npos ? path : path.substr(slash + 1), parent);
  }
  return root;
}

void BM_AnimationFixedStepFullCast(benchmark::State& state) {
  Engine engine;
  AnimationSystem& system = engine.AddSystem(std::make_unique<AnimationSystem>(engine));
  AnimationLibrary& library = system.Library();
  for (int s = 0; s < 3; ++s) {
    library.AddClipFromText("skater" + std::to_string(s), ClipText(kCharacterBones, 0.6f + 0.2f * s, 10.0f + s));
    library.AddClipFromText("board" + std::to_string(s), ClipText(kBoardBones, 0.6f + 0.2f * s, 20.0f + s));
  }
  const auto character = library.AddControllerFromText("skater", ControllerText("skater"));
  const auto board = library.AddControllerFromText("board", ControllerText("board"));
  for (int skater = 0; skater < 5; ++skater) {
    BuildModel(engine.GetScene(), "Character", kCharacterBones).AddComponent<Animator>().SetController(character);
    BuildModel(engine.GetScene(), "Board", kBoardBones).AddComponent<Animator>().SetController(board);
  }
  for (auto _ : state) system.AfterFixedStep();
  state.counters["animators"] = 10;
  state.counters["logLines"] = static_cast<double>(DevLog::Count());
}
BENCHMARK(BM_AnimationFixedStepFullCast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
