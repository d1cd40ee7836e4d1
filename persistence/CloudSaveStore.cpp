/*
 * Chooses the cloud store on each call to Shared: the installed one if there is one, otherwise a
 * shared in-memory store fetched on demand.
 */
#include "persistence/CloudSaveStore.h"

#include "core/engine/LazyShared.h"
#include "core/engine/SharedSlot.h"
#include "persistence/MemoryCloudSaveStore.h"

namespace gv {

CloudSaveStore* CloudSaveStore::Shared() {
  if (CloudSaveStore* installed = SharedSlot<CloudSaveStore>::Get()) return installed;
  return LazyShared<MemoryCloudSaveStore>::Get();
}

void CloudSaveStore::Install(CloudSaveStore* store) { SharedSlot<CloudSaveStore>::Install(store); }

}  // namespace gv
