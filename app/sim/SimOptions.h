#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AdFlags.h"

namespace gv::sim {

/// A data set named on the command line.
enum class SimDataSet { Game, Settings };

/// Command line of grindvale-sim. Flags stay stable once published: scripts and CI rely on them.
struct SimOptions {
  double seconds = 10.0;  ///< --seconds N: simulated seconds to run (at most, with --run)
  uint64_t seed = 1;      ///< --seed S
  std::string storePath;  ///< --store PATH: the SQLite store to use; empty: a fresh in-memory store
  /// --cloud-folder DIR: the folder of the cloud's saved games; empty: the folder "cloud" beside
  /// the --store file, or the cloud in memory with a store in memory
  std::string cloudFolder;
  bool signInFails = false;  ///< --sign-in-fails: the local game service refuses to sign the player in
  /// --load-data-string game|settings: apply the data string read from stdin to that data set, in
  /// one batch save, before anything else.
  std::optional<SimDataSet> loadDataString;
  /// --print-data-string game|settings: print that data set's data string on its own line.
  std::optional<SimDataSet> printDataString;
  bool run = false;         ///< --run: start a main run at once and play it until it ends or time is up
  bool ui = false;          ///< --ui: play the game through its screens for --seconds, as the window does
  bool bot = false;         ///< --bot: the autoplay bot rides the run (with --ui: every run the screens start)
  /// --script FILE: timed inputs, one JSON object a line (InputScript); run-controller calls with
  /// --run only, taps on the menus' nodes with --ui only
  std::string scriptPath;
  std::string tracePath;    ///< --trace FILE: one JSON line per fixed step of the run (with --ui: while a run is on)
  /// --record FILE: write the recording of the last run that started (with --run: the run)
  std::string recordPath;
  /// --replay FILE: play a recording again headless and print what --run printed for it
  std::string replayPath;
  /// --audio-out FILE: mix what the game plays into a wave file, with its event log beside it
  std::string audioOutPath;
  std::string dataOverlay;  ///< --data-overlay DIR: files there replace those of the same path under data/
  std::string scene;        ///< --scene NAME: scene template under data/templates (default the main scene)
  bool echoDevLog = false;  ///< --dev-log: echo the development log to stderr
  AdFlags ads;              ///< --ad-fill, --ad-fail, --ad-delay, --no-ads
  bool help = false;
};

/// Parses argv; on a malformed command line returns nothing and sets error.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);

std::string SimUsage();

}  // namespace gv::sim
