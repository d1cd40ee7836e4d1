/*
 * Keeps saved games as files in a local folder, so that a save either replaces the previous copy
 * whole or leaves it alone. Saving writes a temporary file, flushes it, renames it over the real
 * name and then flushes the folder. Loading tells a missing file from an unreadable one, and
 * SetAside renames a file to a free name. Failures are described from errno, so it has to survive
 * the clean-up calls on the way out.
 */
#include "services/cloud/CloudFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/log/DevLog.h"
#include "persistence/SavedGameNames.h"

namespace gv {

namespace {

constexpr const char* kFolderLog = "cloud folder";

// Call this before another system call can overwrite errno.
std::string FolderErrorText() { return std::strerror(errno); }

bool FolderEntryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

CloudFolder::CloudFolder(std::string folder) : folder_(std::move(folder)) {}

std::string CloudFolder::BesideStore(const std::string& storePath) {
  const std::filesystem::path store(storePath);
  // "saves/game.db" gives "saves/cloud"; a bare "game.db" has no parent and gives "./cloud".
  const std::filesystem::path parent = store.has_parent_path() ? store.parent_path() : std::filesystem::path(".");
  return (parent / "cloud").string();
}

bool CloudFolder::WriteDurably(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    // A write may take only part of the bytes, so the loop goes on from where the last one
    // stopped; a signal (EINTR) just repeats the call.
    const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Closing may change errno, and the caller builds its log message from it.
      const int error = errno;
      ::close(file);
      errno = error;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The bytes must reach the disk before the caller renames the file; otherwise a crash could
  // leave the final name on incomplete data.
  if (::fsync(file) != 0) {
    const int error = errno;
    ::close(file);
    errno = error;
    return false;
  }
  return ::close(file) == 0;
}

bool CloudFolder::FlushFolder() const {
  // The rename is a change to the folder, so the folder itself is opened and flushed.
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool flushed = ::fsync(folder) == 0;
  ::close(folder);
  return flushed;
}

bool CloudFolder::SaveGameDataToICloud(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  if (made) {
    DevLog::Error(kFolderLog, "\"" + folder_ + "\" cannot be made (" + made.message() + "); " + fileName + " is not written");
    return false;
  }
  const std::string path = PathOf(fileName);
  // In the same folder as the target, because a rename cannot cross file systems and replaces the
  // old file in one step only within one.
  const std::string temporary = folder_ + "/." + fileName + ".writing";
  // The rename is reached only after a complete, flushed write, so any failure here leaves the
  // previous copy untouched.
  if (!WriteDurably(temporary, bytes) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    DevLog::Error(kFolderLog, path + " could not be written (" + FolderErrorText() + "); the previous copy stays");
    ::unlink(temporary.c_str());
    return false;
  }
  // The copy is in place; a crash before this flush may bring the previous copy back, whole.
  if (!FlushFolder()) DevLog::Warning(kFolderLog, folder_ + " could not be flushed (" + FolderErrorText() + ")");
  return true;
}

CloudSavedGame CloudFolder::LoadSavedGame(const std::string& fileName) const {
  const std::string path = PathOf(fileName);
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    // No file yet is an ordinary case and gets the default result, not Unreadable.
    if (errno == ENOENT) return {};
    return {CloudSavedGame::State::Unreadable, {}, path + " cannot be opened (" + FolderErrorText() + ")"};
  }
  CloudSavedGame saved{CloudSavedGame::State::Found, {}, {}};
  // One byte beyond the largest saved game tells an oversized file without reading all of it.
  saved.bytes.resize(kLargestSavedGame + 1);
  size_t read = 0;
  while (read < saved.bytes.size()) {
    const ssize_t n = ::read(file, saved.bytes.data() + read, saved.bytes.size() - read);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      saved = {CloudSavedGame::State::Unreadable, {}, path + " cannot be read (" + FolderErrorText() + ")"};
      break;
    }
    // End of file; a file larger than the limit fills the buffer and ends the loop by its
    // condition instead.
    if (n == 0) break;
    read += static_cast<size_t>(n);
  }
  ::close(file);
  // Trims the buffer to what was read. An oversized file still comes back as Found, with
  // kLargestSavedGame + 1 bytes, so its length is what gives it away.
  if (saved.state == CloudSavedGame::State::Found) saved.bytes.resize(read);
  return saved;
}

std::string CloudFolder::SetAside(const std::string& fileName) {
  // The name has to be free, because rename would silently replace a file already set aside.
  const std::string asideName =
      saved_game_names::FirstFreeAsideName(fileName, [this](const std::string& name) { return FolderEntryExists(PathOf(name)); });
  if (::rename(PathOf(fileName).c_str(), PathOf(asideName).c_str()) != 0) {
    DevLog::Error(kFolderLog, PathOf(fileName) + " cannot be moved aside (" + FolderErrorText() + ")");
    return {};
  }
  // The move is already done, so a failed flush does not change the answer.
  FlushFolder();
  return asideName;
}

}  // namespace gv
