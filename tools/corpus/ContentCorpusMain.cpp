// grindvale-content-corpus: every content file under data/ with each field corrupted in turn (wrong
// type, missing, empty, negative, zero, huge, infinite, an unknown reference, a template that
// copies itself), each case played in a process of its own: the game loads it with its own
// readers, the autoplay bot rides a few seconds of a main run on it, and the file is read through
// its reader if the run did not need it. A case passes when nothing crashed, hung, ran out of
// memory or became a non-number, and a development-log line named the file and the field (a
// missing, empty, zero or negative value may be meant and only has to be survived). Prints its
// figures and exits 1 when a case falls short.
//
// By default it plays a sample: per file a case of one kind of corruption, a random field for it
// (by --seed), and six cases of six kinds for the tuning and the course tiles, the files a run
// lives on; --per-file and --per-run-file take more. --full plays every case.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/engine/Engine.h"
#include "tools/corpus/ContentFolder.h"
#include "tools/corpus/CorpusCaseRunner.h"

namespace gv::corpus {
namespace {

struct Options {
  RunnerSettings runner;
  bool full = false;
  int perFile = 1;     ///< cases per file in the sample
  int perRunFile = 6;  ///< cases per tuning or tile file in the sample
  unsigned long long seed = 1;
  int failuresShown = 60;
};

// Left out: the interface layouts, whose readers belong to the screens (being built), and the
// interface's picture descriptions, which the build reads (the sprite packer), not the game.
const std::vector<std::string> kLeftOut = {"templates/ui/", "ui/"};

bool IsRunFile(const std::string& file) {
  return file.rfind("tuning/", 0) == 0 || file.rfind("templates/course/tiles/", 0) == 0;
}

void PrintUsage() {
  std::fprintf(stderr,
               "usage: grindvale-content-corpus [--data DIR] [--full] [--per-file N] [--per-run-file N] [--seed S]\n"
               "                                [--jobs N] [--seconds S] [--timeout S] [--no-memory-limit]\n");
}

template <typename N>
bool ParseNumber(std::string_view text, N& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  options.runner.dataRoot = Engine::DefaultDataRoot();
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves terabytes of shadow memory up front: no limit would let it start.
  options.runner.memoryLimitBytes = 0;
#endif
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[i + 1] : "";
    bool ok = true;
    if (flag == "--full") {
      options.full = true;
      continue;
    } else if (flag == "--no-memory-limit") {
      options.runner.memoryLimitBytes = 0;
      continue;
    } else if (!hasValue) {
      ok = false;
    } else if (flag == "--data") {
      options.runner.dataRoot = value;
    } else if (flag == "--per-file") {
      ok = ParseNumber(value, options.perFile) && options.perFile > 0;
    } else if (flag == "--per-run-file") {
      ok = ParseNumber(value, options.perRunFile) && options.perRunFile > 0;
    } else if (flag == "--seed") {
      ok = ParseNumber(value, options.seed);
    } else if (flag == "--jobs") {
      ok = ParseNumber(value, options.runner.jobs) && options.runner.jobs > 0 && options.runner.jobs <= 64;
    } else if (flag == "--seconds") {
      ok = ParseNumber(value, options.runner.seconds) && options.runner.seconds >= 0 && options.runner.seconds <= 600;
    } else if (flag == "--timeout") {
      ok = ParseNumber(value, options.runner.timeoutSeconds) && options.runner.timeoutSeconds > 0;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "grindvale-content-corpus: bad or missing value for %s\n", argv[i]);
      PrintUsage();
      return false;
    }
    ++i;
  }
  return true;
}

/// The sample of one file's cases: drawn round-robin over the kinds of corruption, a random field
/// of each kind in turn (by the seed), until `count` are taken or the file has no more.
std::vector<CorpusCase> Sample(std::vector<CorpusCase> cases, int count, std::mt19937_64& random) {
  std::array<std::vector<CorpusCase>, kCorruptionCount> byKind;
  for (CorpusCase& c : cases) byKind[static_cast<size_t>(c.corruption)].push_back(std::move(c));
  for (auto& kind : byKind) std::shuffle(kind.begin(), kind.end(), random);
  std::vector<CorpusCase> taken;
  size_t kind = static_cast<size_t>(random() % kCorruptionCount);
  for (int empty = 0; static_cast<int>(taken.size()) < count && empty < kCorruptionCount; kind = (kind + 1) % kCorruptionCount) {
    if (byKind[kind].empty()) {
      ++empty;
      continue;
    }
    empty = 0;
    taken.push_back(std::move(byKind[kind].back()));
    byKind[kind].pop_back();
  }
  return taken;
}

int Run(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  const ContentFolder content(options.runner.dataRoot, kLeftOut);
  std::vector<CorpusCase> cases;
  size_t fullCount = 0;
  std::set<std::pair<std::string, std::string>> fields;
  std::mt19937_64 random(options.seed);
  for (const auto& [file, document] : content.Documents()) {
    std::vector<CorpusCase> fileCases = CasesOf(file, document, content.Names());
    fullCount += fileCases.size();
    for (const CorpusCase& c : fileCases) fields.emplace(c.file, c.pointer);
    if (!options.full) fileCases = Sample(std::move(fileCases), IsRunFile(file) ? options.perRunFile : options.perFile, random);
    cases.insert(cases.end(), fileCases.begin(), fileCases.end());
  }
  std::printf("content corpus: %zu files (%zu unreadable, %zu left out under templates/ui/ and ui/), %zu fields, "
              "%zu cases in full\n",
              content.Documents().size(), content.Unreadable().size(), content.LeftOutCount(), fields.size(), fullCount);
  if (options.full) {
    std::printf("playing every case");
  } else {
    std::printf("playing a sample: %d cases per file, %d per tuning or tile file, seed %llu", options.perFile,
                options.perRunFile, options.seed);
  }
  std::printf(" (%zu cases, %.1f simulated s each, %d jobs)\n", cases.size(), options.runner.seconds, options.runner.jobs);
  std::fflush(stdout);

  const std::vector<std::string> shippedErrors =
      ShippedContentErrors((std::filesystem::temp_directory_path() / "gv-corpus-shipped.jsonl").string(),
                           options.runner.seconds);
  for (const std::string& line : shippedErrors) std::printf("FAIL the shipped content logs: %s\n", line.c_str());

  const CorpusCaseRunner runner(options.runner, content);
  const std::vector<CaseResult> results = runner.RunAll(cases, [&](size_t done) {
    if (done % 500 == 0) std::fprintf(stderr, "  %zu of %zu cases\n", done, cases.size());
  });

  std::array<std::array<int, kOutcomeCount>, kCorruptionCount> table{};
  std::array<int, kOutcomeCount> outcomes{};
  long long peakBytes = 0;
  std::vector<size_t> failures;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto outcome = static_cast<size_t>(results[i].verdict.outcome);
    ++table[static_cast<size_t>(cases[i].corruption)][outcome];
    ++outcomes[outcome];
    peakBytes = std::max(peakBytes, results[i].maxResidentBytes);
    if (IsFailure(results[i].verdict.outcome)) failures.push_back(i);
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%-18s %7s", "corruption", "played");
  for (int o = 0; o < kOutcomeCount; ++o) std::printf(" %13s", std::string(OutcomeName(static_cast<Outcome>(o))).c_str());
  std::printf("\n");
  for (int k = 0; k < kCorruptionCount; ++k) {
    int played = 0;
    for (const int n : table[static_cast<size_t>(k)]) played += n;
    std::printf("%-18s %7d", std::string(CorruptionName(static_cast<Corruption>(k))).c_str(), played);
    for (const int n : table[static_cast<size_t>(k)]) std::printf(" %13d", n);
    std::printf("\n");
  }
  std::printf("%-18s %7zu", "all", cases.size());
  for (const int n : outcomes) std::printf(" %13d", n);
  std::printf("\npeak memory of a case %.0f MB, %.1f s wall time\n", static_cast<double>(peakBytes) / (1 << 20),
              wallSeconds);
  for (const std::string& file : content.Unreadable()) std::printf("FAIL %s: the shipped file is not JSON\n", file.c_str());
  // Failures alike (the same field of files in one folder, spoiled alike, ending alike) are one
  // line with their count and an example; the worst first: a crash or a hang before a missing
  // log line.
  struct Group {
    int count = 0;
    size_t example = 0;
  };
  std::map<std::tuple<int, std::string, std::string, std::string>, Group> groups;
  for (const size_t i : failures) {
    const CorpusCase& c = cases[i];
    const std::string folder = c.file.substr(0, c.file.rfind('/') + 1);
    Group& group = groups[{-static_cast<int>(results[i].verdict.outcome), folder, c.field,
                           std::string(CorruptionName(c.corruption))}];
    if (group.count++ == 0) group.example = i;
  }
  int shown = 0;
  for (const auto& [key, group] : groups) {
    if (shown++ == options.failuresShown) {
      std::printf("... and %zu more kinds of failure\n", groups.size() - static_cast<size_t>(options.failuresShown));
      break;
    }
    const CorpusCase& c = cases[group.example];
    const Verdict& verdict = results[group.example].verdict;
    std::printf("FAIL %dx %s (%s): %s: %s, e.g. %s %s\n", group.count, c.field.c_str(),
                std::string(CorruptionName(c.corruption)).c_str(), std::string(OutcomeName(verdict.outcome)).c_str(),
                verdict.detail.c_str(), c.file.c_str(), c.pointer.c_str());
  }
  if (failures.empty() && content.Unreadable().empty() && shippedErrors.empty()) {
    std::printf("content corpus passed\n");
    return 0;
  }
  std::printf("content corpus failed: %zu of %zu cases fell short\n", failures.size(), cases.size());
  return 1;
}

}  // namespace
}  // namespace gv::corpus

int main(int argc, char** argv) {
  gv::corpus::Options options;
  if (!gv::corpus::ParseOptions(argc, argv, options)) return 2;
  return gv::corpus::Run(options);
}
