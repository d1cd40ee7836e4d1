#include "services/analytics/AnalyticsLogFile.h"

#include <fstream>
#include <system_error>

#include "core/log/DevLog.h"

namespace gv {

AnalyticsLogFile::AnalyticsLogFile(std::filesystem::path path, uintmax_t limitBytes)
    : path_(std::move(path)), limitBytes_(limitBytes) {
  std::error_code error;
  const uintmax_t existing = std::filesystem::file_size(path_, error);
  size_ = error ? 0 : existing;
}

std::filesystem::path AnalyticsLogFile::OldGenerationPath() const {
  std::filesystem::path old = path_;
  old += ".1";
  return old;
}

void AnalyticsLogFile::Append(const std::string& line) {
  const uintmax_t bytes = line.size() + 1;
  if (size_ > 0 && size_ + bytes > limitBytes_ && !Rotate()) return;
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out) {
    ReportFailure("cannot append to it");
    return;
  }
  size_ += bytes;
}

bool AnalyticsLogFile::Rotate() {
  std::error_code error;
  std::filesystem::rename(path_, OldGenerationPath(), error);
  if (error) {
    ReportFailure("cannot move it aside: " + error.message());
    return false;
  }
  size_ = 0;
  return true;
}

void AnalyticsLogFile::ReportFailure(const std::string& what) {
  if (failureReported_) return;
  failureReported_ = true;
  DevLog::Warning("analytics log " + path_.string(), what + "; events are dropped while it fails");
}

}  // namespace gv
