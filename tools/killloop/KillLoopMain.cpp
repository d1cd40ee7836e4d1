// grindvale-kill-loop: the game killed with SIGKILL at random moments while it saves. A child
// process (grindvale-sim --ui --script) plays a scripted session through the screens on a store
// of its own: the consent screen and the tutorial skipped, a run with a paid revive, an
// interstitial, a skater bought, upgrades bought, the daily challenge claimed, a mission skipped,
// a second run, the tutorial played again from the settings (three steps, skipped at the
// fourth), and a run revived by watching a rewarded house ad; each save also writes the cloud
// copy, and every analytics event goes to the log beside the store. The parent kills it at a random moment and then checks the
// store as the next launch would find it:
//   - it passes SQLite's integrity check (else: a corrupt store);
//   - its rows equal one of the states an uninterrupted play of the same script passes through
//     on disk (the starting state and the state after each commit), i.e. the state before or
//     after the batch that was open (else: a mixed state);
//   - for a mixed state, its coins read as a ledger against the two states it lies between: coins
//     that moved without what they paid for, or the other way round, were paid twice or lost;
//   - the cloud folder beside it holds a copy the uninterrupted play left there, the old or the
//     new one, never a torn or mixed file;
//   - the tutorial's saved state (whether the player is new) is the one before or after its save;
//   - the analytics log holds the play's lines in order, whole, with at most the start of the
//     next one after them (else: a torn log), and agrees with the store: every event reported
//     before the store's last save is logged, and nothing saved after the last logged event is
//     missing from the store (else: out of step);
//   - no rewarded ad's reward is reported more often than the play reported it, before or after
//     the next launch (else: a reward paid twice);
//   - the next launch on it starts, plays and exits cleanly, leaves an intact store and a log of
//     whole lines that starts with the killed log's whole lines.
// The uninterrupted play is played in this process with a recording store; the child's own
// uninterrupted play must end in the same state (the game is reproducible), which the loop checks
// first. Prints one JSON line of figures and exits 1 on any fault.
//
//   grindvale-kill-loop [--kills 1000] [--jobs 2] [--seed 1] [--sim FILE] [--script FILE]
//                       [--seconds 184] [--work DIR]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/InputScript.h"
#include "app/sim/SimPlaythrough.h"
#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "persistence/GameData.h"
#include "services/analytics/AnalyticsLogFile.h"
#include "services/cloud/CloudFolder.h"
#include "tools/common/FlagNumber.h"
#include "tools/killloop/AnalyticsLogText.h"
#include "tools/killloop/ChildProcess.h"
#include "tools/killloop/CommittedStates.h"
#include "tools/killloop/RecordingAnalyticsLog.h"
#include "tools/killloop/RecordingPreferences.h"
#include "tools/killloop/StoreFile.h"

namespace gv::killloop {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

/// Longer than any launch of the session takes; a child past it counts as hung.
constexpr milliseconds kHangLimit{120'000};
/// Simulated seconds the next launch plays on a killed store.
constexpr const char* kRelaunchSeconds = "20";

struct Options {
  long kills = 1000;
  long jobs = 2;
  uint64_t seed = 1;
  std::string sim;
  std::string script = GV_KILL_LOOP_SCRIPT;
  double seconds = 184.0;
  std::string work;
};

/// The keys the ledger reads: the coins, and the data sets' time stamp, which every batch writes
/// first and which is bookkeeping, not something bought or earned; and the tutorial's state.
struct LedgerKeys {
  std::string coins;
  std::string timeStamp;
  std::string newUser;
};

bool WholeWithin(std::optional<double> number, double low, double high) {
  return number && *number >= low && *number <= high && *number == std::floor(*number);
}

/// grindvale-sim beside this program.
std::string SimBesideThisProgram() {
  std::error_code ignored;
  const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
  return (self.parent_path() / "grindvale-sim").string();
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  options.sim = SimBesideThisProgram();
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "grindvale-kill-loop: " << flag << " needs a value\n";
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    const std::optional<double> number = FlagNumber(value);
    if (flag == "--kills" && WholeWithin(number, 1, 1e6)) {
      options.kills = static_cast<long>(*number);
    } else if (flag == "--jobs" && WholeWithin(number, 1, 64)) {
      options.jobs = static_cast<long>(*number);
    } else if (flag == "--seed" && WholeWithin(number, 0, 4294967295.0)) {
      options.seed = static_cast<uint64_t>(*number);
    } else if (flag == "--seconds" && number && *number > 0.0 && *number <= 3600.0) {
      options.seconds = *number;
    } else if (flag == "--sim" || flag == "--script" || flag == "--work") {
      (flag == "--sim" ? options.sim : flag == "--script" ? options.script : options.work) = value;
    } else {
      std::cerr << "grindvale-kill-loop: " << flag << " " << value
                << ": unknown flag or value out of range (--kills 1-1000000, --jobs 1-64, --seed 0-4294967295, "
                   "--seconds 0-3600, --sim FILE, --script FILE, --work DIR)\n";
      return std::nullopt;
    }
  }
  std::error_code ignored;
  if (!fs::is_regular_file(options.sim, ignored) || access(options.sim.c_str(), X_OK) != 0) {
    std::cerr << "grindvale-kill-loop: --sim " << options.sim << ": not a program\n";
    return std::nullopt;
  }
  if (!fs::is_regular_file(options.script, ignored)) {
    std::cerr << "grindvale-kill-loop: --script " << options.script << ": not a file\n";
    return std::nullopt;
  }
  return options;
}

/// Every store lives in a folder of its own, with the cloud folder the game keeps beside it.
std::string StoreIn(const fs::path& folder) { return (folder / "store.db").string(); }
std::string CloudOf(const fs::path& folder) { return CloudFolder::BesideStore(StoreIn(folder)); }
std::string AnalyticsOf(const fs::path& folder) { return AnalyticsLogFile::BesideStore(StoreIn(folder)).string(); }

std::vector<std::string> SessionCommand(const Options& options, const fs::path& folder) {
  return {options.sim, "--ui", "--seconds", std::to_string(options.seconds), "--seed", std::to_string(options.seed),
          "--script", options.script, "--store", StoreIn(folder)};
}

/// A fresh copy of the session's starting store and cloud; whatever a killed child left goes.
void CopyStore(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

/// The session's starting store: the game launched once (it starts the daily challenge), then a
/// new player (the tutorial comes first) with coins, headstarts and score boosters in stock and
/// the daily challenge collected, loaded by the simulator (which makes the cloud copy follow it).
std::optional<std::string> MakeStartingStore(const Options& options, const fs::path& folder,
                                             const std::string& targetKey) {
  fs::remove_all(folder);
  ChildProcess firstLaunch({options.sim, "--ui", "--seconds", "1", "--store", StoreIn(folder)});
  if (firstLaunch.Wait(kHangLimit) != 0) return "the first launch of the game failed";
  const StoreFile::Contents launched = StoreFile::Read(StoreIn(folder));
  if (!launched.intact) return "the first launch left a damaged store: " + launched.fault;
  const long target = StoreFile::NumberOf(launched.rows, targetKey);
  const fs::path player = folder.parent_path() / "player.txt";
  std::ofstream(player) << "NewUser:1:Coins:60000:Headstarts:2:ScoreBoosters:2:DailyChallengeProgress:" << target
                        << ":\n";
  ChildProcess load({options.sim, "--store", StoreIn(folder), "--load-data-string", "game"}, player.string());
  if (load.Wait(kHangLimit) != 0) return "the starting player could not be loaded into the store";
  // The session's log starts with the session.
  fs::remove(AnalyticsOf(folder));
  return std::nullopt;
}

/// Plays the session uninterrupted in this process, as grindvale-sim --ui plays it, recording
/// every state its store passes through.
std::optional<std::string> RecordSession(const Options& options, const fs::path& folder, CommittedStates& states) {
  std::string error;
  std::optional<InputScript> script = InputScript::Load(options.script, error);
  if (!script) return error;
  GameAppConfig config;
  config.seed = options.seed;
  config.sceneName = GameAppConfig::kBootScene;
  config.dressCourse = false;
  auto recording = std::make_unique<RecordingPreferences>(StoreIn(folder), CloudOf(folder), states);
  if (!recording->IsOpen()) return "the recorded store cannot be opened";
  config.preferences = std::move(recording);
  config.cloudSaves = std::make_unique<CloudFolder>(CloudOf(folder));
  config.analyticsSink = std::make_unique<RecordingAnalyticsLog>(states);
  GameApp app(std::move(config));
  app.LoadScene();
  sim::SimPlaythrough session(app, &*script, nullptr);
  session.Play(options.seconds);
  return session.ScriptError().empty() ? std::nullopt : std::optional<std::string>(session.ScriptError());
}

enum class CoinFault { None, PaidTwice, Lost };

/// A store cut between the committed states `before` and `after`, read as a ledger: the coins of
/// a batch must change together with what they paid for or were paid for. Coins that ran ahead
/// of the rest of the batch (a reward paid while it still stands unclaimed, or a price paid for
/// an item not yet given) or stayed behind it (an item given unpaid, a reward marked claimed but
/// not paid) leave the player more coins than the ledger allows (paid twice) or fewer (lost).
CoinFault CoinFaultOf(const StoreFile::Rows& rows, const StoreFile::Rows& before, const StoreFile::Rows& after,
                      const LedgerKeys& keys) {
  const long gained = StoreFile::NumberOf(after, keys.coins) - StoreFile::NumberOf(before, keys.coins);
  if (gained == 0) return CoinFault::None;
  const bool coinsNew = StoreFile::NumberOf(rows, keys.coins) == StoreFile::NumberOf(after, keys.coins);
  bool othersNew = false;
  bool othersOld = false;
  for (const StoreFile::Rows* state : {&before, &after}) {
    for (const auto& [key, row] : *state) {
      const std::optional<std::string> old = StoreFile::RowOf(before, key);
      const std::optional<std::string> now = StoreFile::RowOf(after, key);
      if (key == keys.coins || key == keys.timeStamp || old == now) continue;
      (StoreFile::RowOf(rows, key) == now ? othersNew : othersOld) = true;
    }
  }
  const bool coinsAhead = coinsNew && othersOld;
  const bool coinsBehind = !coinsNew && othersNew;
  if (!coinsAhead && !coinsBehind) return CoinFault::None;
  return coinsAhead == (gained > 0) ? CoinFault::PaidTwice : CoinFault::Lost;
}

struct Figures {
  long killPoints = 0;         ///< kills that met a running child
  long exitedBeforeKill = 0;   ///< children that had finished when their kill came
  long corruptStores = 0;
  long mixedStates = 0;
  long coinsPaidTwice = 0;     ///< mixed states holding more coins than the nearest committed state
  long coinsLost = 0;          ///< ... fewer
  long tutorialStatesWrong = 0;  ///< stores whose tutorial state is neither the one before nor after its save
  long tornCloudCopies = 0;    ///< cloud folders holding no copy the play ever left there
  long tornAnalyticsLogs = 0;  ///< logs that are not the play's lines, whole, in order
  long analyticsOutOfStep = 0; ///< logs and stores that do not belong to one moment of the play
  long rewardsPaidTwice = 0;   ///< logs reporting a reward more often than the play did
  long rewardsReported = 0;    ///< kills after the reward was reported (the killed log holds it)
  long analyticsLinesCut = 0;  ///< kills that cut a line of the log short (a fragment the next launch drops)
  long failedRelaunches = 0;   ///< next launches that did not start, play and exit cleanly
  std::set<size_t> statesLeft; ///< the committed states kills left behind
  std::vector<std::string> faults;

  long Faults() const {
    return corruptStores + mixedStates + tornCloudCopies + tornAnalyticsLogs + analyticsOutOfStep + rewardsPaidTwice +
           failedRelaunches;
  }
};

/// What a killed session's analytics log says against the play's: its whole lines are the play's
/// first lines and what follows them is the start of the next; with the store in a committed
/// state, the two fit one moment of the play.
struct AnalyticsVerdict {
  bool whole = true;
  bool inStep = true;
  bool cut = false;
  size_t rewards = 0;
};

AnalyticsVerdict JudgeAnalytics(const AnalyticsLogText& log, const CommittedStates& states,
                                const std::vector<size_t>& matchingStates) {
  const std::vector<std::string>& played = states.AnalyticsLines();
  AnalyticsVerdict verdict;
  verdict.cut = !log.cut.empty();
  verdict.rewards = log.RewardReports();
  verdict.whole = log.lines.size() <= played.size() && std::equal(log.lines.begin(), log.lines.end(), played.begin());
  if (verdict.whole && verdict.cut) {
    verdict.whole = log.lines.size() < played.size() && played[log.lines.size()].starts_with(log.cut);
  }
  if (!matchingStates.empty()) {
    verdict.inStep = std::any_of(matchingStates.begin(), matchingStates.end(),
                                 [&](size_t state) { return states.AnalyticsFit(state, log.lines.size()); });
  }
  return verdict;
}

/// Whether the next launch's log is the killed log's whole lines and then whole lines of its own.
bool RelaunchedLogWhole(const AnalyticsLogText& killed, const AnalyticsLogText& relaunched) {
  if (!relaunched.cut.empty() || relaunched.lines.size() < killed.lines.size()) return false;
  if (!std::equal(killed.lines.begin(), killed.lines.end(), relaunched.lines.begin())) return false;
  return std::all_of(relaunched.lines.begin(), relaunched.lines.end(), [](const std::string& line) {
    return nlohmann::json::accept(line);
  });
}

class KillLoop {
 public:
  KillLoop(const Options& options, const fs::path& startingStore, const CommittedStates& states, LedgerKeys keys,
           double sessionSeconds)
      : options_(options),
        startingStore_(startingStore),
        states_(states),
        keys_(std::move(keys)),
        sessionSeconds_(sessionSeconds) {}

  Figures Run() {
    std::vector<std::jthread> workers;
    for (long job = 0; job < options_.jobs; ++job) workers.emplace_back([this, job] { Work(job); });
    workers.clear();
    return figures_;
  }

 private:
  void Work(long job) {
    const fs::path store = fs::path(options_.work) / ("killed-" + std::to_string(job));
    // Kills that find the child already done do not count as kill points, so a few more are tried.
    const long attempts = options_.kills * 2;
    for (long attempt = next_++; attempt < attempts && killPoints_ < options_.kills; attempt = next_++) {
      KillOnce(attempt, store);
    }
  }

  void KillOnce(long attempt, const fs::path& store) {
    std::mt19937_64 random(options_.seed * 1'000'003u + static_cast<uint64_t>(attempt));
    // A little past the session's length, so its last commit is reached too.
    std::uniform_real_distribution<double> moment(0.0, sessionSeconds_ * 1.1);
    CopyStore(startingStore_, store);
    ChildProcess child(SessionCommand(options_, store));
    if (!child.Started()) return Record([&](Figures& f) { f.faults.push_back("the session could not be started"); });
    std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
    const bool killed = child.Kill();
    if (killed) ++killPoints_;

    const StoreFile::Contents killedStore = StoreFile::Read(StoreIn(store));
    const bool cloudWhole = states_.HadCloudCopy(StoreFile::ReadCloudFolder(CloudOf(store)));
    const std::optional<size_t> state = killedStore.intact ? states_.Find(killedStore.rows) : std::nullopt;
    const std::string where = "attempt " + std::to_string(attempt) + ": ";
    const bool mixed = killedStore.intact && !state;
    const std::optional<size_t> cut = mixed ? states_.Bracketing(killedStore.rows) : std::nullopt;
    const CoinFault coins =
        cut ? CoinFaultOf(killedStore.rows, states_.At(*cut), states_.At(*cut + 1), keys_) : CoinFault::None;
    std::string mixture;
    if (cut) mixture = ", it holds part of the batch after state " + std::to_string(cut.value());
    if (coins != CoinFault::None) mixture += coins == CoinFault::PaidTwice ? ", coins paid twice" : ", coins lost";

    const bool tutorialWrong =
        cut && StoreFile::RowOf(killedStore.rows, keys_.newUser) != StoreFile::RowOf(states_.At(*cut), keys_.newUser) &&
        StoreFile::RowOf(killedStore.rows, keys_.newUser) != StoreFile::RowOf(states_.At(*cut + 1), keys_.newUser);
    const AnalyticsLogText killedLog = AnalyticsLogText::Read(AnalyticsOf(store));
    const AnalyticsVerdict analytics =
        JudgeAnalytics(killedLog, states_, killedStore.intact ? states_.FindAll(killedStore.rows) : std::vector<size_t>{});

    ChildProcess nextLaunch({options_.sim, "--ui", "--seconds", kRelaunchSeconds, "--store", StoreIn(store)});
    const bool relaunched = nextLaunch.Wait(kHangLimit) == 0;
    const StoreFile::Contents afterRelaunch = StoreFile::Read(StoreIn(store));
    const AnalyticsLogText relaunchedLog = AnalyticsLogText::Read(AnalyticsOf(store));
    const size_t playedRewards = AnalyticsLogText{states_.AnalyticsLines(), {}}.RewardReports();
    const bool rewardTwice = analytics.rewards > playedRewards || relaunchedLog.RewardReports() > analytics.rewards;

    Record([&](Figures& f) {
      f.killPoints += killed ? 1 : 0;
      f.exitedBeforeKill += killed ? 0 : 1;
      if (!killedStore.intact) {
        ++f.corruptStores;
        f.faults.push_back(where + "corrupt store: " + killedStore.fault);
      } else if (!state) {
        ++f.mixedStates;
        f.coinsPaidTwice += coins == CoinFault::PaidTwice ? 1 : 0;
        f.coinsLost += coins == CoinFault::Lost ? 1 : 0;
        f.tutorialStatesWrong += tutorialWrong ? 1 : 0;
        f.faults.push_back(where + "the store matches no committed state" + mixture +
                           (tutorialWrong ? ", the tutorial state is neither the old nor the new one" : ""));
      } else {
        f.statesLeft.insert(*state);
      }
      if (!cloudWhole) {
        ++f.tornCloudCopies;
        f.faults.push_back(where + "the cloud folder holds no copy the session ever left there");
      }
      f.analyticsLinesCut += analytics.cut ? 1 : 0;
      f.rewardsReported += analytics.rewards > 0 ? 1 : 0;
      if (!analytics.whole || (relaunched && !RelaunchedLogWhole(killedLog, relaunchedLog))) {
        ++f.tornAnalyticsLogs;
        f.faults.push_back(where + "the analytics log " +
                           (analytics.whole ? "the next launch left holds more than whole lines after the killed ones"
                                            : "is not the play's lines, whole and in order"));
      }
      if (!analytics.inStep) {
        ++f.analyticsOutOfStep;
        f.faults.push_back(where + "the analytics log's " + std::to_string(killedLog.lines.size()) +
                           " lines do not fit the store's state");
      }
      if (rewardTwice) {
        ++f.rewardsPaidTwice;
        f.faults.push_back(where + "a rewarded ad's reward was reported more often than once per ad watched");
      }
      if (!relaunched || !afterRelaunch.intact) {
        ++f.failedRelaunches;
        f.faults.push_back(where + "the next launch " +
                           (relaunched ? "left a damaged store: " + afterRelaunch.fault : std::string("failed")));
      }
    });
  }

  template <typename Change>
  void Record(Change change) {
    const std::lock_guard lock(mutex_);
    change(figures_);
  }

  const Options& options_;
  const fs::path startingStore_;
  const CommittedStates& states_;
  const LedgerKeys keys_;
  const double sessionSeconds_;
  std::atomic<long> next_{0};
  std::atomic<long> killPoints_{0};
  std::mutex mutex_;
  Figures figures_;
};

int Main(int argc, char** argv) {
  const std::optional<Options> parsed = Parse(argc, argv);
  if (!parsed) return 2;
  Options options = *parsed;
  fs::path temporary;
  if (options.work.empty()) {
    temporary = fs::temp_directory_path() / ("grindvale-kill-loop-" + std::to_string(::getpid()));
    options.work = temporary.string();
  }
  std::error_code error;
  fs::create_directories(options.work, error);
  if (error) {
    std::cerr << "grindvale-kill-loop: --work " << options.work << ": " << error.message() << "\n";
    return 2;
  }
  const fs::path work = options.work;
  const fs::path startingStore = work / "start";
  auto fail = [&](const std::string& why) {
    std::cerr << "grindvale-kill-loop: " << why << "\n";
    if (!temporary.empty()) fs::remove_all(temporary);
    return 1;
  };
  // The keys the game saves under, asked of a game with its store in memory.
  LedgerKeys keys;
  std::string targetKey;
  {
    Engine game;
    const GameData& data = *GameData::Shared();
    keys = {data.CoinAmount.Key(), data.timeStamp.Key(), data.NewUser.Key()};
    targetKey = data.CurrentDailyChallengeTarget.Key();
  }
  if (const auto fault = MakeStartingStore(options, startingStore, targetKey)) return fail(*fault);

  CommittedStates states;
  CopyStore(startingStore, work / "recorded");
  if (const auto fault = RecordSession(options, work / "recorded", states)) return fail("the session: " + *fault);
  if (states.Count() == 0) return fail("the session's store could not be read back while it played");

  // The child's uninterrupted session must end where the recorded one did, or the states
  // recorded here would say nothing about the child's.
  const fs::path clean = work / "uninterrupted";
  CopyStore(startingStore, clean);
  const auto sessionStart = std::chrono::steady_clock::now();
  ChildProcess session(SessionCommand(options, clean));
  if (session.Wait(kHangLimit) != 0) return fail("the session played by " + options.sim + " failed");
  const std::chrono::duration<double> sessionWall = std::chrono::steady_clock::now() - sessionStart;
  const StoreFile::Contents cleanEnd = StoreFile::Read(StoreIn(clean));
  if (!cleanEnd.intact || cleanEnd.rows != states.Last() ||
      !states.HadCloudCopy(StoreFile::ReadCloudFolder(CloudOf(clean))) ||
      AnalyticsLogText::Read(AnalyticsOf(clean)).lines != states.AnalyticsLines()) {
    return fail("the session played by " + options.sim + " ended in another state than the recorded one");
  }

  const auto loopStart = std::chrono::steady_clock::now();
  KillLoop loop(options, startingStore, states, keys, sessionWall.count());
  const Figures figures = loop.Run();
  const std::chrono::duration<double> loopWall = std::chrono::steady_clock::now() - loopStart;

  nlohmann::ordered_json line;
  line["killPoints"] = figures.killPoints;
  line["exitedBeforeKill"] = figures.exitedBeforeKill;
  line["corruptStores"] = figures.corruptStores;
  line["mixedStates"] = figures.mixedStates;
  line["coinsPaidTwice"] = figures.coinsPaidTwice;
  line["coinsLost"] = figures.coinsLost;
  line["tutorialStatesWrong"] = figures.tutorialStatesWrong;
  line["tornCloudCopies"] = figures.tornCloudCopies;
  line["tornAnalyticsLogs"] = figures.tornAnalyticsLogs;
  line["analyticsOutOfStep"] = figures.analyticsOutOfStep;
  line["rewardsPaidTwice"] = figures.rewardsPaidTwice;
  line["rewardsReported"] = figures.rewardsReported;
  line["analyticsLinesCut"] = figures.analyticsLinesCut;
  line["failedRelaunches"] = figures.failedRelaunches;
  line["committedStates"] = states.Count();
  line["cloudCopies"] = states.CloudCopyCount();
  line["analyticsLines"] = states.AnalyticsLines().size();
  line["statesLeftByKills"] = figures.statesLeft.size();
  line["sessionSeconds"] = std::round(sessionWall.count() * 1000.0) / 1000.0;
  line["wallSeconds"] = std::round(loopWall.count() * 10.0) / 10.0;
  std::cout << line.dump() << "\n";
  for (size_t i = 0; i < std::min<size_t>(figures.faults.size(), 20); ++i) std::cerr << figures.faults[i] << "\n";
  if (!temporary.empty()) fs::remove_all(temporary);
  if (figures.Faults() > 0 || !figures.faults.empty()) return 1;
  if (figures.killPoints < options.kills) {
    std::cerr << "grindvale-kill-loop: only " << figures.killPoints << " of " << options.kills
              << " kills met a running session\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace gv::killloop

int main(int argc, char** argv) { return gv::killloop::Main(argc, argv); }
