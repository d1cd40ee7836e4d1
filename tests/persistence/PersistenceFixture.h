#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/prefs/MemoryPreferences.h"

namespace gv {

/// A fresh game on an empty in-memory store, with the store at hand and the log emptied.
class PersistenceTest : public ::testing::Test {
 protected:
  PersistenceTest() {
    auto memory = std::make_unique<MemoryPreferences>();
    store = memory.get();
    EngineConfig config;
    config.preferences = std::move(memory);
    engine = std::make_unique<Engine>(std::move(config));
    DevLog::Clear();
  }

  MemoryPreferences* store = nullptr;
  std::unique_ptr<Engine> engine;
};

}  // namespace gv
