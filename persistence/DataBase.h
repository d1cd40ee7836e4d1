#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/IntValue.h"
#include "persistence/OrderedDictionary.h"

namespace gv {

/// Base of a data set: a group of saved values that are changed together in batch saves (see
/// DB) and travel together as one text, the data string:
///   "_V_" sep version sep, then for every stored value Key sep GetSavableString() sep
/// where sep is propertySeparator(). The stored values are the fields a data set declares, in
/// declaration order, followed by timeStamp. The same text is what a cloud copy holds.
///
/// A data set is never copied or moved: its values are registered with it by address.
class DataBase {
 public:
  /// Storage key of the time stamp, and its name in the data string.
  static constexpr std::string_view kTimeStampKey = "_T_";
  /// Name of the version entry in the data string (not a stored value).
  static constexpr std::string_view kVersionKey = "_V_";

  virtual ~DataBase() = default;
  DataBase(const DataBase&) = delete;
  DataBase& operator=(const DataBase&) = delete;

  /// Batch saves of this data set upload it to the cloud while isSyncingWithICloud is on.
  virtual bool usesICloud() const = 0;
  /// Name of the cloud saved game.
  virtual std::string iCloudFileName() const = 0;
  /// Separator of the data string.
  virtual std::string propertySeparator() const = 0;
  /// Format version of the data set, written as "_V_".
  virtual int version() const = 0;

  /// Batch saves upload the data set (when usesICloud). Off at every launch; only the two sync
  /// operations of DB switch it on.
  bool isSyncingWithICloud = false;
  /// The data string of a cloud copy in conflict with the local data; set by the cloud loader.
  std::optional<std::string> foundICloudDataString;
  /// Digest of the cloud copy this device uploaded or took last this launch; empty before.
  std::string lastSyncedDigest;
  /// A cloud copy differs from the local data and the player has not chosen yet.
  bool isICloudConflict = false;
  /// The cloud copy in conflict was written by a data-set version this program cannot take.
  bool isVersionConflict = false;
  /// The stamp as stored: time rounded at every batch save.
  IntValue timeStamp;
  /// Running stamp in seconds: frame time plus one per batch save. Kept in double so that it
  /// still advances by a frame's time after years of play (a float sum of 60 fps frame times
  /// stops growing at about 145 hours).
  double time = 0.0;

  /// The data string of the current values. A value whose text would break the data string
  /// (empty, or holding the separator) is left out of it with a development-log line, so every
  /// other pair stays readable.
  std::string GetDataString() const;
  /// Reads a data string into a map: split at every separator with empty pieces dropped, pieces
  /// paired in order, a key seen again takes the later value. See the rule at the parsing code
  /// for what happens to malformed text.
  StringDictionary GetDictionaryFromString(std::string_view source) const;
  /// Applies a data string in one batch save of this data set: every stored value (the stamp
  /// too) whose key the text holds takes the text's value; the others keep theirs. False when the
  /// batch could not be written to the store.
  bool LoadFromDataString(std::string_view dataString);
  /// The "_V_" entry as a whole number; 0 when absent or malformed.
  int GetVersionNumber(std::string_view dataString) const;
  /// The "_T_" entry as a whole number; 0 when absent or malformed.
  int GetTimeStamp(std::string_view dataString) const;
  /// True when every stored value except the stamp whose key olderVersion holds has the same
  /// text there; keys missing on either side are not compared.
  bool DoesMatchOlderString(std::string_view olderVersion) const;
  /// time = the stored stamp (once at start-up, before the first batch save).
  void LoadTimeStamp();
  /// time += deltaTime (every frame, with the frame time).
  void UpdateTimeStamp(float deltaTime);

 protected:
  /// stampStorage says whether this data set keeps its stamp in the preferences storage. Only one
  /// data set may: every data set names its stamp "_T_", and two sets writing the same key would
  /// overwrite each other's stamp.
  explicit DataBase(ValueStorage stampStorage);

 private:
  friend class KeyValueType;
  void AddStoredValue(KeyValueType& value) { fields_.push_back(&value); }
  int ReadWholeNumberEntry(std::string_view dataString, std::string_view key) const;
  /// The stored values in data-string order: the declared fields, then timeStamp.
  std::vector<const KeyValueType*> StoredValues() const;
  std::vector<KeyValueType*> StoredValues();

  std::vector<KeyValueType*> fields_;  ///< declared fields, in construction order
};

}  // namespace gv
