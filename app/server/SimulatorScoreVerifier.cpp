/*
 * Judges a posted score by writing its recording to a temporary file, running the simulator on
 * that file as a child process and comparing the score it prints with the posted one. The
 * constructor probes the simulator with --help, and a failed probe makes every later check return
 * Unavailable at once. A mutex guards the running and waiting counts, while the replay itself runs
 * outside the lock. Not getting a replay going gives Unavailable, a replay without a usable score
 * gives Unreadable, and only a score that was found gives Reproduced or Differs.
 */
#include "app/server/SimulatorScoreVerifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace gv {

namespace {

// Output beyond this is no summary line; a replayer writing more is cut off.
constexpr size_t kLongestOutput = 1 << 20;

// The first line of text, for a refusal's message.
std::string FirstLine(const std::string& text) {
  const size_t end = text.find('\n');
  // Without a newline, find gives npos, so the 200-byte cap applies and substr stops at the end of
  // the text.
  return text.substr(0, std::min<size_t>(end, 200));
}

// A temporary file holding the bytes, removed when this goes.
class RecordingFile {
 public:
  explicit RecordingFile(const std::vector<uint8_t>& bytes) {
    std::error_code unknown;
    path_ = (std::filesystem::temp_directory_path(unknown) / "gv-replay-XXXXXX").string();
    // mkstemp fills in the X's in place, so path_ then holds the real name, the one the destructor
    // removes.
    const int fd = mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    // write may take only part of the bytes, so each turn goes on from where the last one stopped.
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    close(fd);
    // A recording cut short could replay to another score, so it is removed; the empty path tells
    // Check that there is no file.
    if (written != bytes.size()) {
      unlink(path_.c_str());
      path_.clear();
    }
  }
  ~RecordingFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

// Parses line by line with exceptions off, so a line that is not JSON fails is_object and is
// passed over. The last integer score wins: lines with 10 and then 25 give 25, and a score written
// as 12.0 is not taken.
std::optional<int64_t> SimulatorScoreVerifier::ScoreOfSummary(const std::string& output) {
  std::istringstream lines(output);
  std::optional<int64_t> score;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json summary = nlohmann::json::parse(line, nullptr, false);
    if (!summary.is_object() || !summary.contains("summary") || !summary["summary"].is_object()) continue;
    const nlohmann::json& run = summary["summary"];
    if (run.contains("score") && run["score"].is_number_integer()) score = run["score"].get<int64_t>();
  }
  return score;
}

ScoreCheck SimulatorScoreVerifier::Check(int64_t postedScore, const std::vector<uint8_t>& recording) {
  if (!canReplay_) return {ScoreCheck::Outcome::Unavailable, 0, settings_.simulator + " cannot replay recordings"};
  // Must live until RunSimulator returns; as a local it is removed on every way out.
  const RecordingFile file(recording);
  if (file.Path().empty()) return {ScoreCheck::Outcome::Unavailable, 0, "the recording could not be written for its replay"};
  {
    std::unique_lock lock(mutex_);
    // Both limits must be reached for a refusal. With 2 workers and 4 waiting posts, a request
    // that finds 2 running and 3 waiting still queues, and the next one is refused.
    if (running_ >= settings_.workers && waiting_ >= settings_.waitingPosts) {
      return {ScoreCheck::Outcome::Unavailable, 0, "every replay worker is busy; try again later"};
    }
    ++waiting_;
    // The wait gives up the mutex while it sleeps, so a finishing check can lower running_; a
    // wake-up with no free place goes back to sleep.
    freed_.wait(lock, [this] { return running_ < settings_.workers; });
    --waiting_;
    ++running_;
  }
  const Finished finished = RunSimulator({"--replay", file.Path()});
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  freed_.notify_one();

  if (!finished.started) return {ScoreCheck::Outcome::Unavailable, 0, "the simulator " + settings_.simulator + " could not be started"};
  // Tested before the exit status, because a child killed at the limit also has status -1 and
  // would be reported as a crash.
  if (finished.timedOut) {
    return {ScoreCheck::Outcome::Unreadable, 0, "the replay ran past " + std::to_string(settings_.timeLimitSeconds) + " seconds"};
  }
  if (finished.exitStatus != 0) {
    return {ScoreCheck::Outcome::Unreadable, 0,
            finished.exitStatus < 0 ? "the replay crashed" : FirstLine(finished.errors.empty() ? finished.output : finished.errors)};
  }
  const std::optional<int64_t> replayed = ScoreOfSummary(finished.output);
  if (!replayed) return {ScoreCheck::Outcome::Unreadable, 0, "the replay printed no summary"};
  return {*replayed == postedScore ? ScoreCheck::Outcome::Reproduced : ScoreCheck::Outcome::Differs, *replayed, ""};
}

SimulatorScoreVerifier::SimulatorScoreVerifier(Settings settings) : settings_(std::move(settings)) {
  const Finished help = RunSimulator({"--help"});
  canReplay_ = help.started && help.exitStatus == 0 && help.output.find("--replay") != std::string::npos;
}

SimulatorScoreVerifier::Finished SimulatorScoreVerifier::RunSimulator(const std::vector<std::string>& flags) const {
  Finished finished;
  std::array<int, 2> out{-1, -1};
  std::array<int, 2> err{-1, -1};
  // Close-on-exec keeps these ends out of children that other threads spawn meanwhile, which could
  // hold a write end open and delay the end of file. The dup2 copies made for this child do not
  // carry the flag.
  if (pipe2(out.data(), O_CLOEXEC) != 0) return finished;
  if (pipe2(err.data(), O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return finished;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<std::string> arguments = {settings_.simulator};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  // argv points into arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  finished.started = posix_spawn(&child, settings_.simulator.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held these write ends, read would not report the end of file after the child
  // exits.
  close(out[1]);
  close(err[1]);
  if (!finished.started) {
    close(out[0]);
    close(err[0]);
    return finished;
  }

  // Read both pipes until the child closes them or its time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings_.timeLimitSeconds);
  // Both pipes are polled together, since a child blocked on a full error pipe would never finish
  // its output.
  std::array<pollfd, 2> pipes = {pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
  std::array<std::string*, 2> into = {&finished.output, &finished.errors};
  int open = 2;
  while (open > 0) {
    // Worked out anew each turn, so the limit covers the whole run and not each wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      finished.timedOut = true;
      kill(child, SIGKILL);
      break;
    }
    if (poll(pipes.data(), pipes.size(), static_cast<int>(left)) < 0) continue;
    for (size_t i = 0; i < pipes.size(); ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(pipes[i].fd, buffer, sizeof buffer);
      // Past the limit the bytes are still read but dropped, so the child does not block on a full
      // pipe.
      if (n > 0 && into[i]->size() < kLongestOutput) {
        into[i]->append(buffer, static_cast<size_t>(n));
      } else if (n <= 0) {
        close(pipes[i].fd);
        // poll skips negative descriptors, so the other pipe can go on alone.
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& pipe : pipes) {
    if (pipe.fd >= 0) close(pipe.fd);
  }
  int status = 0;
  // Collects the child even after a kill, so no zombie process stays behind.
  waitpid(child, &status, 0);
  finished.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

}  // namespace gv
