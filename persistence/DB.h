#pragma once

#include <functional>

namespace gv {

class DataBase;

/// The store's operations on whole data sets. Every change to saved values is made inside the
/// block of a BatchSave of the data set the values belong to.
class DB {
 public:
  /// 1. Stamps the data set: timeStamp = time rounded half to even.
  /// 2. Runs block (the caller's assignments; each writes through into the store's open batch).
  /// 3. Flushes the preferences storage, which commits the batch at once: after a crash the store
  ///    holds all of the batch's assignments or none. A batch saved inside another batch's block
  ///    joins the outer batch and is committed with it.
  /// 4. When the data set uses the cloud and is syncing: logs "Save to cloud" and uploads its data
  ///    string.
  /// 5. time += 1.
  /// False when the flush failed: the batch stays in memory only. A nested batch reports true; its
  /// outer batch reports the flush.
  static bool BatchSave(DataBase& dataBase, const std::function<void()>& block);

  /// Settles a conflict for the cloud copy: loads foundICloudDataString, switches syncing on,
  /// uploads the now current data string and clears isICloudConflict. Without a cloud copy to
  /// take it changes nothing.
  static void SyncFromICloud(DataBase& database);
  /// Settles a conflict for the local data: switches syncing on, uploads the current data string
  /// and clears isICloudConflict.
  static void SyncOverridingICloud(DataBase& database);

  /// Logs "Start Search" and returns: no cloud copy is looked for and completionBlock is never
  /// called. A cloud loader sets the conflict fields of the data set when it finds a copy that
  /// differs from the local data.
  static void LoadFromICloud(DataBase& database, const std::function<void()>& completionBlock, bool shouldRecheck);

 private:
  static void UploadDataString(const DataBase& database);
};

}  // namespace gv
