/*
 * Runs the score verifier against small shell scripts in place of the simulator: an honest one,
 * failing ones, a slow one and one too old to replay. Each test writes its script with Simulator,
 * builds a verifier on the returned path and compares what Check answers. A script's usage line
 * decides whether CanReplay holds, so the old simulator differs only by not listing --replay.
 */
#include "app/server/SimulatorScoreVerifier.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace gv {
namespace {

// Stand-in simulators: shell scripts that answer --help and --replay FILE as the real one does,
// each misbehaving in its own way. The recording's bytes are the score its replay ends with.
class SimulatorScoreVerifierTest : public ::testing::Test {
 protected:
  SimulatorScoreVerifierTest() {
    folder_ = std::filesystem::temp_directory_path() / ("gv-replayer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  ~SimulatorScoreVerifierTest() override { std::filesystem::remove_all(folder_); }

  /// A simulator whose replay runs body (with the recording's path in $2).
  std::string Simulator(const std::string& name, const std::string& body, const std::string& usage = "--replay FILE") {
    const std::filesystem::path path = folder_ / name;
    // The temporary stream closes at the end of this statement. The script must be complete and
    // closed before it runs, as Linux refuses to execute a file still open for writing.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "if [ \"$1\" = --help ]; then echo 'usage: sim " << usage << "'; exit 0; fi\n"
                        << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }

  static std::vector<uint8_t> Recording(const std::string& text) { return {text.begin(), text.end()}; }

  std::filesystem::path folder_;
};

TEST_F(SimulatorScoreVerifierTest, TheReplaysSummaryDecides) {
  // The single quotes close around the cat call so that the shell puts in the file's text: a
  // recording of 128350 prints "score":128350.
  const std::string honest = Simulator(
      "honest", R"sh(echo '{"seed":1,"summary":{"distance":5.5,"score":'"$(cat "$2")"',"ended":true}}')sh");
  SimulatorScoreVerifier verifier({honest});
  ASSERT_TRUE(verifier.CanReplay());
  const ScoreCheck same = verifier.Check(128350, Recording("128350"));
  EXPECT_EQ(same.outcome, ScoreCheck::Outcome::Reproduced);
  const ScoreCheck forged = verifier.Check(999999, Recording("128350"));
  EXPECT_EQ(forged.outcome, ScoreCheck::Outcome::Differs);
  // A differing check still reports the score the replay reached.
  EXPECT_EQ(forged.replayedScore, 128350);
}

TEST_F(SimulatorScoreVerifierTest, AReplayThatFailsIsARefusalNeverAnAcceptance) {
  struct Case {
    const char* what;
    std::string body;
    ScoreCheck::Outcome outcome;
    std::string detail;
  };
  // $$ is the script's own process id, so the second case dies by a signal instead of an exit
  // code. In the first, the line on standard error becomes the detail.
  const std::vector<Case> cases = {
      {"refuses the file", "echo 'replay: the checksum does not match' >&2; exit 3", ScoreCheck::Outcome::Unreadable,
       "replay: the checksum does not match"},
      {"crashes", "kill -SEGV $$", ScoreCheck::Outcome::Unreadable, "the replay crashed"},
      {"prints no summary", "echo 'hello'", ScoreCheck::Outcome::Unreadable, "the replay printed no summary"},
      {"runs too long", "sleep 5", ScoreCheck::Outcome::Unreadable, "the replay ran past 1 seconds"},
  };
  for (const Case& c : cases) {
    // The last 1 is the time limit in seconds, which sleep 5 overruns. Each case overwrites the
    // same script file and gets a new verifier.
    SimulatorScoreVerifier verifier({Simulator("sim", c.body), 1, 1});
    // Posted score and recording agree, so no refusal here can come from a difference in score.
    const ScoreCheck check = verifier.Check(42, Recording("42"));
    EXPECT_EQ(check.outcome, c.outcome) << c.what;
    EXPECT_EQ(check.detail, c.detail) << c.what;
  }
}

TEST_F(SimulatorScoreVerifierTest, PostsBeyondTheWorkersAndTheirQueueAreToldToComeBack) {
  const std::string slow = Simulator("slow", R"sh(sleep 2; echo '{"summary":{"score":'"$(cat "$2")"'}}')sh");
  // One worker, a limit of 20 seconds and one waiting place. The second post finishes after about
  // 4 seconds, well within the limit.
  SimulatorScoreVerifier verifier({slow, 1, 20, 1});
  std::vector<ScoreCheck> checks(3);
  std::vector<std::thread> posters;
  for (size_t i = 0; i < checks.size(); ++i) {
    // i is captured by value because the loop moves on while the threads run. Each thread writes
    // its own element, so no lock is needed.
    posters.emplace_back([&, i] { checks[i] = verifier.Check(7, Recording("7")); });
    // The posts start at about 0, 200 and 400 milliseconds, and the first replay lasts 2 seconds,
    // so the third finds both places taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // one running, one waiting, then one too many
  }
  for (std::thread& poster : posters) poster.join();
  EXPECT_EQ(checks[0].outcome, ScoreCheck::Outcome::Reproduced);
  EXPECT_EQ(checks[1].outcome, ScoreCheck::Outcome::Reproduced);
  EXPECT_EQ(checks[2].outcome, ScoreCheck::Outcome::Unavailable);
}

TEST_F(SimulatorScoreVerifierTest, WithoutASimulatorThatReplaysEveryScoreIsUncheckable) {
  // The first path does not exist; the second script runs, but its usage line offers only --run.
  for (const std::string& simulator : {std::string("/no/such/simulator"), Simulator("old", "exit 0", "--run")}) {
    SimulatorScoreVerifier verifier({simulator});
    EXPECT_FALSE(verifier.CanReplay()) << simulator;
    EXPECT_EQ(verifier.Check(42, Recording("42")).outcome, ScoreCheck::Outcome::Unavailable) << simulator;
  }
}

}  // namespace
}  // namespace gv
