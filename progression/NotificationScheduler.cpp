/*
 * Resolves the scheduler on every call: the installed one if the slot holds one, else a shared
 * recording one, so callers have no null case to handle.
 */
#include "progression/NotificationScheduler.h"

#include "core/engine/SharedSlot.h"
#include "core/engine/LazyShared.h"
#include "progression/RecordingNotificationScheduler.h"

namespace gv {

NotificationScheduler& NotificationScheduler::Shared() {
  if (NotificationScheduler* installed = SharedSlot<NotificationScheduler>::Get()) return *installed;
  return *LazyShared<RecordingNotificationScheduler>::Get();
}

void NotificationScheduler::Install(NotificationScheduler* scheduler) {
  SharedSlot<NotificationScheduler>::Install(scheduler);
}

}  // namespace gv
