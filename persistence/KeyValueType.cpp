/*
 * Registers a value with its owning data set and words the log line for refused text.
 */
#include "persistence/KeyValueType.h"

#include "core/log/DevLog.h"
#include "persistence/DataBase.h"
#include "persistence/SaveText.h"

namespace gv {

KeyValueType::KeyValueType(std::string key, DataBase* owner) : key_(std::move(key)) {
  // Only the address is taken, as the derived part is not built yet and its overrides cannot be
  // called. DataBase passes null for timeStamp, which is constructed before fields_ exists.
  if (owner != nullptr) owner->AddStoredValue(*this);
}

void KeyValueType::LogRejected(std::string_view text, std::string_view expected) const {
  std::string what;
  what.append("\"").append(savetext::Excerpt(text)).append("\" is not ").append(expected);
  what.append("; the value keeps \"").append(savetext::Excerpt(GetSavableString())).append("\"");
  DevLog::Warning("saves: " + key_, what);
}

}  // namespace gv
