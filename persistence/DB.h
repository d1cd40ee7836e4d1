#pragma once

#include <functional>
#include <string>
#include <string_view>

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
  ///    string (an outermost batch only: a nested one is uploaded with its outer batch).
  /// 5. time += 1.
  /// False when the flush failed: the batch stays in memory only. A nested batch reports true; its
  /// outer batch reports the flush.
  static bool BatchSave(DataBase& dataBase, const std::function<void()>& block);

  /// Settles a conflict for the cloud copy: keeps the local data string as the saved game's local
  /// backup, loads foundICloudDataString, switches syncing on, uploads the now current data string
  /// and clears isICloudConflict. Without a cloud copy to take it changes nothing.
  static void SyncFromICloud(DataBase& database);
  /// Settles a conflict for the local data: keeps the cloud copy in conflict as the saved game's
  /// cloud backup, switches syncing on, uploads the current data string and clears
  /// isICloudConflict.
  static void SyncOverridingICloud(DataBase& database);

  /// Logs "Start Search", reads the data set's saved game from the cloud and calls
  /// completionBlock:
  /// - no copy yet: syncing starts and the current data string is uploaded as the first copy;
  /// - a copy that matches the local data (DoesMatchOlderString): syncing starts;
  /// - a copy that differs: foundICloudDataString takes it, syncing stays off and isICloudConflict
  ///   is raised; with isVersionConflict as well ("Update Required") when a newer version of the
  ///   data set wrote it;
  /// - a copy that is not a data string (damaged): one log line, no conflict; the copy is moved
  ///   aside, never deleted, and syncing starts over with a new first copy;
  /// - a copy that cannot be read: one log line, no conflict, and syncing stays off so the copy is
  ///   not overwritten.
  /// Without shouldRecheck, a conflict already raised is kept and nothing is read again.
  static void LoadFromICloud(DataBase& database, const std::function<void()>& completionBlock, bool shouldRecheck);

  /// Replaces the data set with a data string the player brought from elsewhere (a save code):
  /// the current data string is kept first as the saved game's import backup, then the text is
  /// loaded in one batch save, which goes to the cloud as usual while syncing. False when the
  /// batch could not be written to the store.
  static bool ReplaceFromDataString(DataBase& database, std::string_view dataString);

  /// Why text cannot be a data string of database; empty when it can.
  static std::string DamageOf(const DataBase& database, const std::string& text);

 private:
  /// Uploads the data string and remembers its digest as the copy last synced.
  static void UploadDataString(DataBase& database);
  /// Stores text as the saved game's backup named backupName.
  static void KeepBackup(const std::string& backupName, const std::string& text);
  static void StartSyncing(DataBase& database, bool uploadNow);
  static void SearchCloudCopy(DataBase& database);
};

}  // namespace gv
