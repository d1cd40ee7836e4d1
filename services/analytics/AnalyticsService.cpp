/*
 * Chooses the service the game reports to: an installed one wins, and the shared local one is
 * fetched only when none is installed.
 */
#include "services/analytics/AnalyticsService.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"
#include "services/analytics/LocalAnalyticsService.h"

namespace gv {

AnalyticsService& AnalyticsService::Shared() {
  if (AnalyticsService* installed = SharedSlot<AnalyticsService>::Get()) return *installed;
  return *LazyShared<LocalAnalyticsService>::Get();
}

void AnalyticsService::Install(AnalyticsService* service) { SharedSlot<AnalyticsService>::Install(service); }

}  // namespace gv
