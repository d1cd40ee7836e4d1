/*
 * Looks the reporter up on every call, so events reach the engine's own recorder while the slot is
 * empty and the installed reporter once there is one.
 */
#include "progression/AnalyticsReporter.h"

#include "core/engine/SharedSlot.h"
#include "core/engine/LazyShared.h"
#include "progression/RecordingAnalyticsReporter.h"

namespace gv {

AnalyticsReporter& AnalyticsReporter::Shared() {
  if (AnalyticsReporter* installed = SharedSlot<AnalyticsReporter>::Get()) return *installed;
  return *LazyShared<RecordingAnalyticsReporter>::Get();
}

void AnalyticsReporter::Install(AnalyticsReporter* reporter) { SharedSlot<AnalyticsReporter>::Install(reporter); }

}  // namespace gv
