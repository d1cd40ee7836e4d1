/*
 * Resolves the poster on each call to Shared: an installed one takes precedence, and a shared
 * recorder steps in when there is none.
 */
#include "ui/screens/gameend/LeaderboardPoster.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"

namespace gv {

LeaderboardPoster& LeaderboardPoster::Shared() {
  if (LeaderboardPoster* installed = SharedSlot<LeaderboardPoster>::Get()) return *installed;
  return *LazyShared<RecordingLeaderboardPoster>::Get();
}

void LeaderboardPoster::Install(LeaderboardPoster* poster) { SharedSlot<LeaderboardPoster>::Install(poster); }

}  // namespace gv
