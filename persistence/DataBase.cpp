#include "persistence/DataBase.h"

#include "core/log/DevLog.h"
#include "persistence/DB.h"
#include "persistence/SaveText.h"
#include "persistence/TextPieces.h"

namespace gv {

DataBase::DataBase(ValueStorage stampStorage) : timeStamp(std::string(kTimeStampKey), 0, nullptr, stampStorage) {}

std::vector<const KeyValueType*> DataBase::StoredValues() const {
  std::vector<const KeyValueType*> values(fields_.begin(), fields_.end());
  values.push_back(&timeStamp);
  return values;
}

std::vector<KeyValueType*> DataBase::StoredValues() {
  std::vector<KeyValueType*> values(fields_);
  values.push_back(&timeStamp);
  return values;
}

std::string DataBase::GetDataString() const {
  const std::string separator = propertySeparator();
  std::string text;
  text.append(kVersionKey).append(separator).append(std::to_string(version())).append(separator);
  for (const KeyValueType* value : StoredValues()) {
    const std::string savable = value->GetSavableString();
    if (savable.empty() || savable.find(separator) != std::string::npos) {
      DevLog::Warning("saves: " + value->Key(), "text \"" + savetext::Excerpt(savable) +
                                                  "\" is empty or holds the data string's separator; left out of "
                                                  "the data string");
      continue;
    }
    text.append(value->Key()).append(separator).append(savable).append(separator);
  }
  return text;
}

// Reading a data string. Pieces are cut at every separator and empty pieces dropped; pieces 0 and
// 1 form the first pair, 2 and 3 the next, and a lone piece at the end is ignored. A key seen again
// takes the later value.
//
// A data string may come from outside (a cloud copy, a support backup), so a pair whose key or
// value holds a byte the game never saves (anything but printable ASCII) is dropped and the pairs
// around it are kept; the values it named keep their content when the text is loaded. Values that
// do not parse as their kind are refused by the value itself (KeyValueType::SetUsingStringValue).
// Each malformed text gets one development-log line, however long it is.
StringDictionary DataBase::GetDictionaryFromString(std::string_view source) const {
  StringDictionary pairs;
  const std::string separator = propertySeparator();
  TextPieces pieces(source, separator, TextPieces::Empty::Drop);
  std::string_view key;
  std::string_view value;
  size_t dropped = 0;
  std::string_view firstDroppedKey;
  while (pieces.Next(key)) {
    if (!pieces.Next(value)) {
      DevLog::Warning("saves: data string", "lone last piece \"" + savetext::Excerpt(key) + "\" ignored");
      break;
    }
    if (savetext::IsPrintableAscii(key) && savetext::IsPrintableAscii(value)) {
      pairs.Set(std::string(key), std::string(value));
    } else if (dropped++ == 0) {
      firstDroppedKey = key;
    }
  }
  if (dropped > 0) {
    DevLog::Warning("saves: data string", std::to_string(dropped) + " pairs holding bytes other than printable ASCII "
                                            "dropped (first key: \"" + savetext::Excerpt(firstDroppedKey) + "\")");
  }
  return pairs;
}

bool DataBase::LoadFromDataString(std::string_view dataString) {
  const StringDictionary pairs = GetDictionaryFromString(dataString);
  return DB::BatchSave(*this, [&] {
    for (KeyValueType* value : StoredValues()) {
      const std::string* text = pairs.Find(value->Key());
      if (text == nullptr) continue;
      DevLog::Trace("KEY: " + value->Key());
      DevLog::Trace("VALUE: " + *text);
      value->SetUsingStringValue(*text);
    }
  });
}

int DataBase::ReadWholeNumberEntry(std::string_view dataString, std::string_view key) const {
  const StringDictionary pairs = GetDictionaryFromString(dataString);
  const std::string* text = pairs.Find(key);
  if (text == nullptr) return 0;
  if (const std::optional<int> number = savetext::ParseInt(*text)) return *number;
  DevLog::Warning("saves: data string", std::string(key) + " \"" + savetext::Excerpt(*text) +
                                          "\" is not a whole number in the int range; read as 0");
  return 0;
}

int DataBase::GetVersionNumber(std::string_view dataString) const {
  return ReadWholeNumberEntry(dataString, kVersionKey);
}

int DataBase::GetTimeStamp(std::string_view dataString) const {
  return ReadWholeNumberEntry(dataString, kTimeStampKey);
}

bool DataBase::DoesMatchOlderString(std::string_view olderVersion) const {
  const StringDictionary older = GetDictionaryFromString(olderVersion);
  for (const KeyValueType* value : StoredValues()) {
    if (value->Key() == kTimeStampKey) continue;
    const std::string* olderText = older.Find(value->Key());
    if (olderText != nullptr && *olderText != value->GetSavableString()) return false;
  }
  return true;
}

void DataBase::LoadTimeStamp() { time = timeStamp.Value(); }

void DataBase::UpdateTimeStamp(float deltaTime) { time += deltaTime; }

}  // namespace gv
