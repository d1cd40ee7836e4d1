/*
 * Turns id text into a range-checked number.
 */
#include "progression/CatalogueIds.h"

#include "core/log/DevLog.h"
#include "persistence/SaveText.h"

namespace gv {

std::optional<int> CatalogueIds::Parse(std::string_view id, int count, std::string_view what) {
  const std::optional<int> value = savetext::ParseInt(id);
  // With a count of 38, "37" passes, while "38", "-1" and unparsable text are refused, so callers
  // can cast what they get.
  if (!value || *value < 0 || *value >= count) {
    std::string line = savetext::Excerpt(id);
    line.append(" is no ").append(what).append(" id");
    DevLog::Error("catalogue", line);
    return std::nullopt;
  }
  return value;
}

}  // namespace gv
