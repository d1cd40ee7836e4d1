/*
 * Appends lines to a log file and keeps its byte count in memory, so the limit is checked without
 * asking the file system each time. The constructor starts the count from the existing file, after
 * an unfinished last line is cut away. Append adds to it after a successful write, and Rotate sets
 * it back to zero once the file has been moved aside.
 */
#include "services/analytics/AnalyticsLogFile.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

#include "core/log/DevLog.h"

namespace gv {

AnalyticsLogFile::AnalyticsLogFile(std::filesystem::path path, uintmax_t limitBytes)
    : path_(std::move(path)), limitBytes_(limitBytes) {
  std::error_code error;
  const uintmax_t existing = std::filesystem::file_size(path_, error);
  // A file whose size cannot be read, such as one not made yet, counts as empty.
  size_ = error ? 0 : DropCutLastLine(existing);
}

std::filesystem::path AnalyticsLogFile::BesideStore(const std::filesystem::path& storePath) {
  return std::filesystem::path(storePath).replace_filename("analytics.log");
}

uintmax_t AnalyticsLogFile::DropCutLastLine(uintmax_t size) {
  if (size == 0) return 0;
  std::ifstream in(path_, std::ios::binary);
  // Lines are short: the last line break is within the last few kilobytes, else at the start.
  const uintmax_t window = std::min<uintmax_t>(size, 64 * 1024);
  std::string tail(window, '\0');
  in.seekg(static_cast<std::streamoff>(size - window));
  in.read(tail.data(), static_cast<std::streamsize>(window));
  if (!in || tail.back() == '\n') return size;
  const size_t lastBreak = tail.rfind('\n');
  // With 100 bytes and the last break at index 89, 90 bytes are kept: the break itself stays. A
  // file that fits in the window and has no break is cut to nothing.
  const uintmax_t kept = lastBreak == std::string::npos ? size - window : size - window + lastBreak + 1;
  std::error_code error;
  std::filesystem::resize_file(path_, kept, error);
  if (error) {
    ReportFailure("cannot cut away the unfinished last line: " + error.message());
    return size;
  }
  DevLog::Warning("analytics log " + path_.string(),
                  "the last line was cut off when the game stopped (" + std::to_string(size - kept) +
                      " bytes); it is dropped");
  return kept;
}

std::filesystem::path AnalyticsLogFile::OldGenerationPath() const {
  std::filesystem::path old = path_;
  old += ".1";
  return old;
}

void AnalyticsLogFile::Append(const std::string& line) {
  const uintmax_t bytes = line.size() + 1;
  // With a limit of 100 and 90 bytes in the file, a 9-character line still fits, and a
  // 10-character one rotates first. An empty file takes a line of any length, as moving it aside
  // would gain no room.
  if (size_ > 0 && size_ + bytes > limitBytes_ && !Rotate()) return;
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  // One write of the line with its break, never the line and then the break.
  const std::string record = line + '\n';
  out.write(record.data(), static_cast<std::streamsize>(record.size()));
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
  // One warning for the life of the object, even if writes succeed in between.
  if (failureReported_) return;
  failureReported_ = true;
  DevLog::Warning("analytics log " + path_.string(), what + "; events are dropped while it fails");
}

}  // namespace gv
