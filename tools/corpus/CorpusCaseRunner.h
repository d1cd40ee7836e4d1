#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/corpus/ContentFolder.h"
#include "tools/corpus/CorruptedContentPlay.h"
#include "tools/corpus/FieldCorruption.h"

namespace gv::corpus {

struct RunnerSettings {
  std::string dataRoot;             ///< the shipped content
  double seconds = 3.0;             ///< simulated seconds of the run per case
  double timeoutSeconds = 20.0;     ///< wall time a case may take before it counts as hung
  int jobs = 2;                     ///< cases played at once, each in its own process
  long long memoryLimitBytes = 3LL << 30;  ///< address space of a case; 0: no limit (sanitizers)
};

struct CaseResult {
  Verdict verdict;
  long long maxResidentBytes = 0;  ///< the case's peak resident memory
};

/// Plays cases each in a process of its own, so a crash, a hang or a runaway allocation ends that
/// case only. Before a case starts, its corrupted file is written to a fresh overlay folder, with
/// the course tuning narrowed to the tile that uses the file, so the run lays it at once.
class CorpusCaseRunner {
 public:
  CorpusCaseRunner(RunnerSettings settings, const ContentFolder& content);

  /// The results in the order of the cases; onDone is called as each case ends.
  std::vector<CaseResult> RunAll(const std::vector<CorpusCase>& cases,
                                 const std::function<void(size_t done)>& onDone) const;

 private:
  struct Running;

  /// The tile that lays the template (itself, or one that copies it), or empty.
  std::string FeaturedTile(const std::string& templateName) const;
  /// Writes the case's files under a new folder and returns it.
  std::string PrepareOverlay(const CorpusCase& corpusCase) const;
  Running Start(const CorpusCase& corpusCase, size_t index) const;
  CaseResult Finish(Running& running, bool timedOut) const;

  RunnerSettings settings_;
  const ContentFolder& content_;
  std::vector<std::string> tiles_;  ///< every tile the course tuning lays, in its order
};

}  // namespace gv::corpus
