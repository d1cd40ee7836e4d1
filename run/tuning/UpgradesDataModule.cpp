/*
 * Builds the default tables once, on first use, and logs levels that AtLevel had to clamp, such as
 * 12 in an 11-entry table, where entry 10 is used.
 */
#include "run/tuning/UpgradesDataModule.h"

#include "core/log/DevLog.h"

namespace gv {

const UpgradesDataModule& UpgradesDataModule::Defaults() {
  static const UpgradesDataModule kDefaults;
  return kDefaults;
}

void detail::ReportLevelOutsideTable(const char* tableName, int level, size_t size) {
  DevLog::Error("upgrade level " + std::to_string(level),
                std::string("outside the table ") + tableName + " of " + std::to_string(size) +
                    " entries; the nearest entry is used");
}

}  // namespace gv
