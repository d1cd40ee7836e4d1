// grindvale-menu-soak: hours of the game played headless through its screens, as a restless
// player would: the autoplay bot rides every run, and a seeded monkey taps a random button on
// screen every few seconds (rarely during a run, so runs last). Once per simulated minute it
// samples the process's memory, the scene's nodes and components and the run's numbers; once per
// hour it prints a JSON line. It fails (exit 1) on a number that is not a number, memory growing
// by more than 1 MB per hour after the first, the scene's size growing, or an error line.
//
//   grindvale-menu-soak [--hours 10] [--seed 1] [--tap-every 2] [--store FILE]

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "app/common/RunCounter.h"
#include "app/common/RunStateReport.h"
#include "run/control/GameplayController.h"
#include "core/backends/SqlitePreferences.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "tools/common/FlagNumber.h"
#include "tools/soak/MenuMonkey.h"

namespace gv {
namespace {

struct SoakOptions {
  double hours = 10.0;
  uint32_t seed = 1;
  double tapEvery = 2.0;
  std::string store;
};

std::optional<SoakOptions> Parse(int argc, char** argv) {
  SoakOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "grindvale-menu-soak: " << flag << " needs a value\n";
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    const std::optional<double> number = FlagNumber(value);
    if (flag == "--store") {
      options.store = value;
    } else if (flag == "--hours" && number && *number > 0.0 && *number <= 1000.0) {
      options.hours = *number;
    } else if (flag == "--seed" && number && *number >= 0.0 && *number <= 4294967295.0 && *number == std::floor(*number)) {
      options.seed = static_cast<uint32_t>(*number);
    } else if (flag == "--tap-every" && number && *number >= 0.1 && *number <= 3600.0) {
      options.tapEvery = *number;
    } else {
      std::cerr << "grindvale-menu-soak: " << flag << " " << value
                << ": unknown flag or value out of range (--hours 0-1000, --seed 0-4294967295, --tap-every 0.1-3600)\n";
      return std::nullopt;
    }
  }
  return options;
}

/// The process's resident memory in megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Whether a JSON value holds a number that is not one (written as null) anywhere inside.
bool HoldsNull(const nlohmann::ordered_json& value) {
  if (value.is_null()) return true;
  if (!value.is_structured()) return false;
  return std::any_of(value.begin(), value.end(), [](const nlohmann::ordered_json& part) { return HoldsNull(part); });
}

struct Hour {
  double megabytes = 0.0;    ///< at the hour's end
  size_t mostNodes = 0;      ///< the most the scene held in one sample of the hour
  size_t mostComponents = 0;
};

int Soak(const SoakOptions& options) {
  std::string store = options.store;
  std::filesystem::path temporary;
  if (store.empty()) {
    temporary = std::filesystem::temp_directory_path() / ("grindvale-menu-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temporary);
    store = (temporary / "store.db").string();
  }
  GameAppConfig config;
  config.seed = options.seed;
  auto preferences = std::make_unique<SqlitePreferences>(store);
  if (!preferences->IsOpen()) {
    std::cerr << "grindvale-menu-soak: --store " << store << ": cannot open the store\n";
    return 2;
  }
  config.preferences = std::move(preferences);
  GameApp app(std::move(config));
  app.LoadScene();
  app.EnableAutoplay();
  Engine& engine = app.GetEngine();
  MenuMonkey monkey(options.seed);
  const double step = static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9;
  const uint64_t errorsAtStart = DevLog::ErrorsWritten();
  // A run lasts minutes if left to the bot; a tap now and then pauses or quits it like a player.
  constexpr double kTapEveryDuringRuns = 45.0;

  std::vector<Hour> hours;
  std::vector<std::string> faults;
  const int minutes = static_cast<int>(std::ceil(options.hours * 60.0));
  const int framesPerMinute = static_cast<int>(std::lround(60.0 / step));
  for (int minute = 0; minute < minutes && faults.empty(); ++minute) {
    if (minute % 60 == 0) hours.push_back({});
    for (int frame = 0; frame < framesPerMinute; ++frame) {
      monkey.BeforeFrame(engine, app.Runs().IsRunOn() ? kTapEveryDuringRuns : options.tapEvery);
      engine.RunFixedFrames(step);
    }
    Hour& hour = hours.back();
    hour.mostNodes = std::max(hour.mostNodes, engine.GetScene().NodeCount());
    hour.mostComponents = std::max(hour.mostComponents, engine.GetScene().ComponentCount());
    hour.megabytes = ResidentMegabytes();
    nlohmann::ordered_json run = RunStateJson(app.Runs());
    run.erase("endedRuns");
    if (HoldsNull(run)) faults.push_back("minute " + std::to_string(minute + 1) + ": the run holds a non-number: " + run.dump());
    if (DevLog::ErrorsWritten() > errorsAtStart) {
      faults.push_back("minute " + std::to_string(minute + 1) + ": an error was logged: " + DevLog::Lines().back());
    }
    if ((minute + 1) % 60 == 0 || minute + 1 == minutes) {
      nlohmann::ordered_json line;
      line["hour"] = static_cast<double>(minute + 1) / 60.0;
      line["residentMB"] = std::round(hour.megabytes * 10.0) / 10.0;
      line["mostNodes"] = hour.mostNodes;
      line["mostComponents"] = hour.mostComponents;
      line["runsStarted"] = app.Runs().Started();
      line["runsEnded"] = app.Runs().Ended();
      line["taps"] = monkey.Taps();
      std::cout << line.dump() << std::endl;
    }
  }

  nlohmann::ordered_json verdict;
  verdict["simulatedHours"] = options.hours;
  if (hours.size() >= 3) {
    // The first hour fills the caches (templates, clips, pooled nodes); growth counts after it.
    const double growth = (hours.back().megabytes - hours.front().megabytes) / static_cast<double>(hours.size() - 1);
    verdict["growthMBPerHour"] = std::round(growth * 100.0) / 100.0;
    if (growth > 1.0) faults.push_back("memory grew by " + std::to_string(growth) + " MB per hour");
    const auto most = [&](auto member) {
      size_t value = 0;
      for (size_t i = 1; i < hours.size(); ++i) value = std::max(value, hours[i].*member);
      return value;
    };
    const size_t firstHourNodes = std::max(hours[0].mostNodes, hours[1].mostNodes);
    if (most(&Hour::mostNodes) > firstHourNodes + firstHourNodes / 10) {
      faults.push_back("the scene grew from " + std::to_string(firstHourNodes) + " to " +
                       std::to_string(most(&Hour::mostNodes)) + " nodes");
    }
  }
  verdict["faults"] = faults;
  std::cout << verdict.dump() << std::endl;
  if (!temporary.empty()) std::filesystem::remove_all(temporary);
  return faults.empty() ? 0 : 1;
}

}  // namespace
}  // namespace gv

int main(int argc, char** argv) {
  const std::optional<gv::SoakOptions> options = gv::Parse(argc, argv);
  if (!options) return 2;
  return gv::Soak(*options);
}
