/*
 * Plays the game on a content folder and judges how it coped. Play starts a GameApp over the
 * overlay, lets Ride drive a bot run and test its figures, has the corrupted file read directly,
 * and last searches the development log for a line about the spoiled field. That log is shared by
 * the whole process, so ConfigOn empties it before a game is built, and nothing may clear it
 * before the verdict. A hang or a dying process cannot be judged from in here, which is why
 * CorpusCaseRunner gives each case its own process.
 */
#include "tools/corpus/CorruptedContentPlay.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <new>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/SceneDriver.h"
#include "app/sim/RunTrace.h"
#include "app/sim/SimRun.h"
#include "core/animation/AnimationSystem.h"
#include "core/log/DevLog.h"
#include "localisation/TranslationSource.h"
#include "run/autoplay/AutoplayBot.h"
#include "run/control/GameplayController.h"

namespace gv::corpus {

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Logged: return "logged";
    case Outcome::Survived: return "survived";
    case Outcome::Unlogged: return "unlogged";
    case Outcome::NotANumber: return "not a number";
    case Outcome::OutOfMemory: return "out of memory";
    case Outcome::Crashed: return "crashed";
    case Outcome::Hung: return "hung";
  }
  return "?";
}

bool IsFailure(Outcome outcome) { return outcome != Outcome::Logged && outcome != Outcome::Survived; }

namespace {

constexpr std::string_view kAnimationFolder = "animation/";
// Lies inside kAnimationFolder, so ReadThroughItsReader has to test for it first; otherwise a clip
// would be looked up as a controller.
constexpr std::string_view kClipFolder = "animation/clips/";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string WithoutExtension(std::string_view file) { return std::string(file.substr(0, file.rfind('.'))); }

/// Reads the file through the reader the game uses for it, in case the run never needed it.
void ReadThroughItsReader(Engine& engine, const std::string& file) {
  if (const std::string name = TemplateNameOf(file); !name.empty()) {
    const Node* authored = engine.Templates().Get(name);
    // A scene is a whole game of its own, not something to copy into this one: read, not copied.
    if (authored == nullptr || StartsWith(name, "scenes/")) return;
    // Copied as the game copies templates, then stepped so its components start and tick.
    Node& holder = engine.GetScene().CreateNode("CorpusCopy");
    engine.GetScene().Instantiate(*authored, &holder);
    engine.RunFixedFrames(0.25);
  } else if (StartsWith(file, kClipFolder)) {
    if (auto* animation = engine.GetSystem<AnimationSystem>()) {
      animation->Library().Clip(WithoutExtension(file.substr(kClipFolder.size())));
    }
  } else if (StartsWith(file, kAnimationFolder)) {
    if (auto* animation = engine.GetSystem<AnimationSystem>()) {
      animation->Library().Controller(WithoutExtension(file.substr(kAnimationFolder.size())));
    }
  } else if (StartsWith(file, "localisation/")) {
    TranslationSource::Shared().GetString("d_m_coins");
  }
}

/// Every number of a trace line must be one: NaN and infinity are written as null. Only the
/// floor under the skater may be null (over a gap).
bool HoldsOnlyNumbers(const nlohmann::json& value, std::string_view key) {
  // A list hands its own key down to its items, so a null inside a list under "floorHeight" passes
  // too, while a null under another key fails.
  if (value.is_null()) return key == "floorHeight";
  // The summary is checked in memory, where NaN is still a number to the JSON library, so isfinite
  // is needed beside the null test that catches it in the parsed trace.
  if (value.is_number()) return std::isfinite(value.get<double>());
  if (value.is_array() || value.is_object()) {
    for (const auto& [member, item] : value.items()) {
      if (!HoldsOnlyNumbers(item, value.is_object() ? std::string_view(member) : key)) return false;
    }
  }
  return true;
}

std::string FirstLineWithoutNumber(const std::string& traceFile) {
  std::ifstream in(traceFile);
  std::string line;
  while (std::getline(in, line)) {
    // Parsing without exceptions turns a broken line into a discarded value, which is reported
    // like a line holding a null.
    const nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
    if (step.is_discarded() || !HoldsOnlyNumbers(step, "")) return line.substr(0, 300);
  }
  return {};
}

bool SomeLineNames(const CorpusCase& corpusCase) {
  for (const LogLine& line : DevLog::Entries()) {
    if (line.severity == LogSeverity::Trace) continue;
    // File and field must stand in the same line; two lines that each name one of them do not
    // count.
    if (line.text.find(corpusCase.file) != std::string::npos && line.text.find(corpusCase.field) != std::string::npos) {
      return true;
    }
  }
  return false;
}

/// Sets up the game on the content and lets the bot ride; a failure when the run's figures hold
/// something that is not a number.
std::optional<Verdict> Ride(GameApp& app, const std::string& traceFile, double seconds) {
  Engine& engine = app.GetEngine();
  app.LoadScene();
  GameplayController* run = app.SetUpRuns() != nullptr ? GameplayController::Shared() : nullptr;
  // Having no run to play is not a failure in itself: Play goes on and lets the log decide.
  if (run == nullptr) return std::nullopt;
  engine.GetScene().CreateNode("SceneDriver").AddComponent<SceneDriver>();
  AutoplayBot::Install(engine, *run);
  sim::RunTrace trace;
  std::string error;
  if (!trace.Open(traceFile, error)) return Verdict{Outcome::Crashed, error};
  sim::SimRun ride(engine, *run, nullptr, &trace);
  const nlohmann::json summary = ride.Play(seconds);
  // Closed before FirstLineWithoutNumber opens the same file, so that it reads the whole trace.
  trace.Close(error);
  if (!HoldsOnlyNumbers(summary, "")) return Verdict{Outcome::NotANumber, "summary " + summary.dump().substr(0, 300)};
  if (const std::string line = FirstLineWithoutNumber(traceFile); !line.empty()) {
    return Verdict{Outcome::NotANumber, "trace " + line};
  }
  return std::nullopt;
}

GameAppConfig ConfigOn(const std::string& overlayRoot) {
  // Runs while the argument of GameApp's constructor is evaluated, so lines logged during
  // construction are kept and those of an earlier game are gone.
  DevLog::SetCapacity(1 << 16);
  DevLog::Clear();
  GameAppConfig config;
  config.overlayRoot = overlayRoot;
  config.dressCourse = false;
  return config;
}

Verdict Play(const CorpusCase& corpusCase, const std::string& overlayRoot, const std::string& traceFile,
             double seconds) {
  GameApp app(ConfigOn(overlayRoot));
  // A figure that is not a number outranks the log: the case fails even if a line named the field.
  if (std::optional<Verdict> failed = Ride(app, traceFile, seconds)) return *failed;
  ReadThroughItsReader(app.GetEngine(), corpusCase.file);
  if (SomeLineNames(corpusCase)) return {Outcome::Logged, {}};
  // Reached without a matching line: a Huge value ends as Unlogged here, a Zero one falls through
  // to Survived.
  if (NeedsLogLine(corpusCase.corruption)) return {Outcome::Unlogged, "no log line names the file and the field"};
  return {Outcome::Survived, {}};
}

}  // namespace

std::vector<std::string> ShippedContentErrors(const std::string& traceFile, double seconds) {
  std::vector<std::string> errors;
  {
    GameApp app(ConfigOn({}));
    if (const std::optional<Verdict> failed = Ride(app, traceFile, seconds)) errors.push_back(failed->detail);
  }
  for (const LogLine& line : DevLog::Entries()) {
    if (line.severity == LogSeverity::Error) errors.push_back(line.text);
  }
  std::filesystem::remove(traceFile);
  return errors;
}

// Play's GameApp has been unwound by the time the handler runs, so the game is gone before the
// verdict is built. Exceptions of other kinds pass through to the caller.
Verdict PlayOnCorruptedContent(const CorpusCase& corpusCase, const std::string& overlayRoot,
                               const std::string& traceFile, double seconds) {
  try {
    return Play(corpusCase, overlayRoot, traceFile, seconds);
  } catch (const std::bad_alloc&) {
    return {Outcome::OutOfMemory, "std::bad_alloc"};
  }
}

}  // namespace gv::corpus
