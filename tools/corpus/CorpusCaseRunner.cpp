/*
 * Plays each corrupted content case in a forked process and collects one verdict per case. RunAll
 * keeps up to the configured number of processes going: Start writes a temporary overlay folder
 * with the spoiled file and forks, the child plays the case and writes its verdict to a pipe, and
 * Finish reaps the child, settles the verdict and deletes the overlay. The end of the pipe tells
 * the parent that a case is over, and a deadline catches those that never get there.
 */
#include "tools/corpus/CorpusCaseRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace gv::corpus {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEnvironmentFile = "tuning/environment.json";

using Clock = std::chrono::steady_clock;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // child is forked to read it.
  std::ofstream(path, std::ios::binary) << text;
}

/// The verdict travels from the case's process as "<outcome number> <detail>".
std::string EncodeVerdict(const Verdict& verdict) {
  return std::to_string(static_cast<int>(verdict.outcome)) + " " + verdict.detail;
}

// Only the first space separates, so "1 a b" gives outcome 1 with the detail "a b". A child that
// exits without writing leaves an empty text, which counts as a crash.
Verdict DecodeVerdict(const std::string& text) {
  const size_t space = text.find(' ');
  if (space == std::string::npos || space == 0) return {Outcome::Crashed, "the case ended without a verdict"};
  const int outcome = std::atoi(text.substr(0, space).c_str());
  if (outcome < 0 || outcome >= kOutcomeCount) return {Outcome::Crashed, "the case ended without a verdict"};
  return {static_cast<Outcome>(outcome), text.substr(space + 1)};
}

// Runs in the child only and must not return, or the child would carry on with the parent's loop.
[[noreturn]] void PlayAndReport(const CorpusCase& corpusCase, const std::string& overlay, double seconds,
                                long long memoryLimitBytes, int reportFd) {
  if (memoryLimitBytes > 0) {
    // Soft and hard limit are equal. They cap the address space, so a runaway allocation fails in
    // this process and does not drain the machine.
    const rlimit limit{static_cast<rlim_t>(memoryLimitBytes), static_cast<rlim_t>(memoryLimitBytes)};
    setrlimit(RLIMIT_AS, &limit);
  }
  // The game's own chatter (and a sanitizer's report) is not the corpus's output.
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  // The trace goes into the overlay, so it disappears with it in Finish.
  const Verdict verdict = PlayOnCorruptedContent(corpusCase, overlay, overlay + "/corpus-trace.jsonl", seconds);
  const std::string text = EncodeVerdict(verdict);
  [[maybe_unused]] const ssize_t written = write(reportFd, text.data(), text.size());
  // _exit skips exit handlers and static destructors, which the child has inherited from the
  // parent. The status carries nothing; the verdict went through the pipe.
  _exit(0);
}

}  // namespace

// One case in flight. A pid and reportFd still at -1 mark a case that could not be started; its
// deadline is then unset and must not be consulted.
struct CorpusCaseRunner::Running {
  size_t index = 0;
  pid_t pid = -1;
  int reportFd = -1;
  std::string overlay;
  std::string report;
  Clock::time_point deadline;
};

// Gathers the tiles of all the environments, main and secondary, in file order. Without the
// environment file the list stays empty and no overlay gets a featured tile.
CorpusCaseRunner::CorpusCaseRunner(RunnerSettings settings, const ContentFolder& content)
    : settings_(std::move(settings)), content_(content) {
  const auto environment = content_.Documents().find(std::string(kEnvironmentFile));
  if (environment == content_.Documents().end()) return;
  for (const auto& world : environment->second.value("environments", nlohmann::json::array())) {
    for (const char* list : {"tiles", "secondaryTiles"}) {
      for (const auto& tile : world.value(list, nlohmann::json::array())) {
        if (tile.is_string()) tiles_.push_back(tile.get<std::string>());
      }
    }
  }
}

// Takes the first listed tile that is the template or leads to it through its references. An empty
// result leaves the environment file as it is.
std::string CorpusCaseRunner::FeaturedTile(const std::string& templateName) const {
  for (const std::string& tile : tiles_) {
    if (content_.Reaches(tile, templateName)) return tile;
  }
  return {};
}

std::string CorpusCaseRunner::PrepareOverlay(const CorpusCase& corpusCase) const {
  std::string pattern = (fs::temp_directory_path() / "gv-corpus-XXXXXX").string();
  // mkdtemp replaces the X's in place, hence the modifiable string. On failure the empty path
  // tells Start not to fork.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path overlay = pattern;
  const nlohmann::json& original = content_.Documents().at(corpusCase.file);
  WriteFile(overlay / corpusCase.file, Apply(original, corpusCase).dump(1));
  // Every tile the course lays is the one that uses the spoiled template, so the short run
  // meets it at once rather than when the draw happens to pick it.
  const std::string tile = FeaturedTile(TemplateNameOf(corpusCase.file));
  // When the environment file is itself the spoiled one, writing it here would overwrite the
  // corruption under test. A tile found also means the file was loaded, so the lookup below cannot
  // miss.
  if (!tile.empty() && corpusCase.file != kEnvironmentFile) {
    nlohmann::json environment = content_.Documents().at(std::string(kEnvironmentFile));
    for (auto& world : environment["environments"]) {
      world["tiles"] = nlohmann::json::array({tile});
      world["secondaryTiles"] = nlohmann::json::array({tile});
    }
    WriteFile(overlay / kEnvironmentFile, environment.dump(1));
  }
  return overlay.string();
}

CorpusCaseRunner::Running CorpusCaseRunner::Start(const CorpusCase& corpusCase, size_t index) const {
  Running running;
  running.index = index;
  running.overlay = PrepareOverlay(corpusCase);
  int fds[2];
  if (running.overlay.empty() || pipe(fds) != 0) return running;
  // Flushes pending output before the fork, as the child would otherwise hold its own copy of it.
  std::fflush(nullptr);
  running.pid = fork();
  if (running.pid == 0) {
    close(fds[0]);
    PlayAndReport(corpusCase, running.overlay, settings_.seconds, settings_.memoryLimitBytes, fds[1]);
  }
  // The parent must give up its write end, or the pipe would never report its end. Doing so before
  // the next fork also keeps later children from inheriting it. If fork failed, the read end
  // closes out at once and Finish reports a case that could not be started.
  close(fds[1]);
  running.reportFd = fds[0];
  running.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(settings_.timeoutSeconds));
  return running;
}

CaseResult CorpusCaseRunner::Finish(Running& running, bool timedOut) const {
  CaseResult result;
  if (running.pid > 0) {
    // The kill has to come before wait4, which would otherwise block on the hung child.
    if (timedOut) kill(running.pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(running.pid, &status, 0, &usage);
    // Linux gives ru_maxrss in kilobytes.
    result.maxResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    // The timeout is tested first because the SIGKILL above would otherwise read as a crash. A
    // death by signal likewise outranks any verdict already sent.
    if (timedOut) {
      result.verdict = {Outcome::Hung, "no verdict within " + std::to_string(settings_.timeoutSeconds) + " s"};
    } else if (WIFSIGNALED(status)) {
      result.verdict = {Outcome::Crashed, std::string("killed by ") + strsignal(WTERMSIG(status))};
    } else {
      result.verdict = DecodeVerdict(running.report);
    }
  } else {
    result.verdict = {Outcome::Crashed, "the case could not be started"};
  }
  if (running.reportFd >= 0) close(running.reportFd);
  // The child has been reaped by now, so it can no longer write into the folder being removed.
  if (!running.overlay.empty()) fs::remove_all(running.overlay);
  return result;
}

std::vector<CaseResult> CorpusCaseRunner::RunAll(const std::vector<CorpusCase>& cases,
                                                 const std::function<void(size_t done)>& onDone) const {
  // Results are stored by case index, so they line up with cases whatever order the processes end
  // in.
  std::vector<CaseResult> results(cases.size());
  std::vector<Running> running;
  size_t next = 0;
  size_t done = 0;
  while (done < cases.size()) {
    // At least one slot is kept, since with zero jobs nothing would start and the outer loop would
    // not end.
    while (next < cases.size() && static_cast<int>(running.size()) < std::max(settings_.jobs, 1)) {
      running.push_back(Start(cases[next], next));
      ++next;
    }
    std::vector<pollfd> waits;
    // waits[i] belongs to running[i]. poll ignores the -1 descriptor of a case that failed to
    // start.
    for (const Running& r : running) waits.push_back({r.reportFd, POLLIN, 0});
    // Waiting at most 50 ms lets the deadlines be checked even when no child writes anything.
    poll(waits.data(), waits.size(), 50);
    // Going backwards, an erase shifts only entries already visited, so the remaining indices
    // still match waits.
    for (size_t i = running.size(); i-- > 0;) {
      Running& r = running[i];
      bool ended = r.reportFd < 0;
      if (!ended && (waits[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        char buffer[4096];
        // One read per round; a longer report is pieced together over several. Zero bytes mean the
        // child has closed its end, and a read error ends the case too.
        const ssize_t got = read(r.reportFd, buffer, sizeof buffer);
        if (got > 0) {
          r.report.append(buffer, static_cast<size_t>(got));
        } else {
          ended = true;
        }
      }
      // A case whose pipe ended in this round is not counted as hung, even if its deadline has
      // just passed.
      const bool timedOut = !ended && Clock::now() > r.deadline;
      if (!ended && !timedOut) continue;
      results[r.index] = Finish(r, timedOut);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      onDone(++done);
    }
  }
  return results;
}

}  // namespace gv::corpus
