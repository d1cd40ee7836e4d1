#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/device/Clock.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/prefs/MemoryPreferences.h"
#include "core/random/Random.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/RecordingAnalyticsReporter.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

/// Answers the same word every time, so Random::Range(n) picks a fixed fraction of n. The word
/// must not be one the unbiased draw rejects (a multiple of 2^32 / n), or the draw never ends:
/// 1 picks the first value, 0xFFFFFFFF the last, 0x80000001 the middle.
class FixedWordSource final : public RandomSource {
 public:
  explicit FixedWordSource(uint32_t word) : word_(word) {}
  uint32_t NextU32() override { return word_; }

 private:
  uint32_t word_;
};

/// A fresh game on an empty in-memory store: a clock that stands still until moved, the tuning
/// component in the scene (so tests may change values) and a recording analytics sink.
class ProgressionTest : public ::testing::Test {
 protected:
  /// 2026-03-15 09:00:00 UTC.
  static constexpr int64_t kStartTicks = 639'091'620'000'000'000;

  ProgressionTest() {
    auto memory = std::make_unique<MemoryPreferences>();
    store = memory.get();
    auto manual = std::make_unique<ManualClock>(kStartTicks, 0);
    clock = manual.get();
    EngineConfig config;
    config.preferences = std::move(memory);
    config.clock = std::move(manual);
    engine = std::make_unique<Engine>(std::move(config));
    constants = &engine->GetScene().CreateNode("Constants").AddComponent<ConstantsController>();
    AnalyticsReporter::Install(&analytics);
    DevLog::Clear();
  }

  GameData& Data() { return *GameData::Shared(); }
  void SetCoins(int coins) {
    DB::BatchSave(Data(), [&] { Data().CoinAmount.SetValue(coins); });
  }
  /// Replaces the game's generator with one whose every Range(n) draw lands at fraction/2^32 of n.
  void FixRandomWord(uint32_t word) {
    fixedRandom = std::make_unique<Random>(std::make_unique<FixedWordSource>(word));
    Random::InstallProgression(fixedRandom.get());
  }

  // Declared before the engine so that they outlive its teardown.
  RecordingAnalyticsReporter analytics;
  std::unique_ptr<Random> fixedRandom;
  MemoryPreferences* store = nullptr;
  ManualClock* clock = nullptr;
  std::unique_ptr<Engine> engine;
  ConstantsController* constants = nullptr;
};

}  // namespace gv
