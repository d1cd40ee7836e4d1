/*
 * Chooses the saved-game writer on each call to Shared: the installed one if present, otherwise a
 * shared recording writer fetched on demand.
 */
#include "persistence/CloudSaveWriter.h"

#include "core/engine/SharedSlot.h"
#include "core/engine/LazyShared.h"
#include "persistence/RecordingCloudSaveWriter.h"

namespace gv {

CloudSaveWriter* CloudSaveWriter::Shared() {
  if (CloudSaveWriter* installed = SharedSlot<CloudSaveWriter>::Get()) return installed;
  return LazyShared<RecordingCloudSaveWriter>::Get();
}

void CloudSaveWriter::Install(CloudSaveWriter* writer) { SharedSlot<CloudSaveWriter>::Install(writer); }

}  // namespace gv
