#pragma once

#include "core/engine/SharedSlot.h"

namespace gv {

/// The saved stock of pre-run powerups that the run draws on: using a headstart or a score
/// booster from stock takes one away in one batched save of the game data. The game data fulfils
/// it; until it is installed a PregameStockRecorder counts what was taken.
class PregameStock {
 public:
  virtual ~PregameStock() = default;

  virtual void ConsumeHeadstart() = 0;
  virtual void ConsumeScoreBooster() = 0;

  /// The installed stock, or a recorder shared by everything that runs without saved data.
  static PregameStock& Shared();
  static void Install(PregameStock* stock) { SharedSlot<PregameStock>::Install(stock); }
  static void Uninstall(PregameStock* stock) { SharedSlot<PregameStock>::Uninstall(stock); }
};

class PregameStockRecorder final : public PregameStock {
 public:
  void ConsumeHeadstart() override { ++headstartsUsed; }
  void ConsumeScoreBooster() override { ++scoreBoostersUsed; }

  int headstartsUsed = 0;
  int scoreBoostersUsed = 0;
};

inline PregameStock& PregameStock::Shared() {
  if (PregameStock* installed = SharedSlot<PregameStock>::Get()) return *installed;
  static PregameStockRecorder unsaved;
  return unsaved;
}

}  // namespace gv
