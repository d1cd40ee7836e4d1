/*
 * Hands out the installed services or, with none installed, a shared recorder, so callers of
 * Shared can post scores without a null check.
 */
#include "ui/screens/gameend/GameEndServices.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"

namespace gv {

GameEndServices& GameEndServices::Shared() {
  if (GameEndServices* installed = SharedSlot<GameEndServices>::Get()) return *installed;
  return *LazyShared<RecordingGameEndServices>::Get();
}

void GameEndServices::Install(GameEndServices* services) { SharedSlot<GameEndServices>::Install(services); }

}  // namespace gv
