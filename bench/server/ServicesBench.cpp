// Requests a second the services handle on one thread, through the whole interface (JSON, session
// check, rate limits, records) without the HTTP layer: sign-ins and score posts on an SQLite file,
// and on PostgreSQL too when GV_BENCH_POSTGRES names one (a key=value connection string). Rates are
// of wall time: a request waits for its commit. And the checks of posted scores: the simulator's
// replay of a bot's 10-minute ride, one at a time.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/server/ServicesApi.h"
#include "app/server/SimulatorScoreVerifier.h"
#include "core/text/Base64.h"

namespace gv {
namespace {

using nlohmann::json;

// The replay's cost is its own benchmark's: here every recording reproduces its score.
class TrustingBenchVerifier final : public ScoreVerifier {
 public:
  ScoreCheck Check(int64_t postedScore, const std::vector<uint8_t>&) override {
    return {ScoreCheck::Outcome::Reproduced, postedScore, ""};
  }
};

struct Services {
  std::filesystem::path folder;
  std::unique_ptr<SqlDatabase> database;
  std::unique_ptr<ServicesStore> store;
  TrustingBenchVerifier verifier;
  std::unique_ptr<ServicesApi> api;

  explicit Services(bool postgres) {
    std::string target;
    if (postgres) {
      const char* connection = std::getenv("GV_BENCH_POSTGRES");
      if (connection == nullptr) return;
      target = connection;
    } else {
      folder = std::filesystem::temp_directory_path() / ("gv-services-bench-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder);
      target = (folder / "services.db").string();
    }
    std::string error;
    database = SqlDatabase::Open(target, error);
    if (!database) return;
    store = std::make_unique<ServicesStore>(*database);
    ServicesLimits limits;
    limits.perAddress = {1e9, 1e9};
    limits.perPlayer = {1e9, 1e9};
    api = std::make_unique<ServicesApi>(*store, verifier, limits, ServicesApi::SystemMilliseconds, nullptr);
  }
  ~Services() {
    api.reset();
    store.reset();
    database.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  /// Whether the database opened; a benchmark without one is skipped, saying why.
  bool Ready(benchmark::State& state) const {
    if (!api) state.SkipWithError("no database (set GV_BENCH_POSTGRES for PostgreSQL)");
    return api != nullptr;
  }

  std::string SignIn(const std::string& deviceKey) {
    const ApiResponse answer = api->Handle({"POST", "/v1/sign-in", {}, json{{"deviceKey", deviceKey}}.dump(), "10.0.0.1", ""});
    return json::parse(answer.body).value("sessionToken", "");
  }
};

std::string RunId() { return std::to_string(::getpid()) + "-" + std::to_string(ServicesApi::SystemMilliseconds()); }

void BM_SignIn(benchmark::State& state) {
  Services services(state.range(0) == 1);
  if (!services.Ready(state)) return;
  const std::string run = RunId();
  int64_t n = 0;
  for (auto _ : state) {
    // Every other sign-in is a new device: half make a player, all make a session.
    const ApiResponse answer = services.api->Handle(
        {"POST", "/v1/sign-in", {}, json{{"deviceKey", "bench-device-" + run + "-" + std::to_string(n++ / 2)}}.dump(), "10.0.0.1", ""});
    if (answer.status != 200) state.SkipWithError("a sign-in was refused");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ScorePost(benchmark::State& state) {
  Services services(state.range(0) == 1);
  if (!services.Ready(state)) return;
  const std::string run = RunId();
  std::vector<std::string> auth;
  for (int p = 0; p < 100; ++p) auth.push_back("Bearer " + services.SignIn("bench-poster-" + run + "-" + std::to_string(p)));
  // A recording of a few kilobytes, as a long run's is.
  const std::string recording = base64::Encode(std::vector<uint8_t>(3000, 0x5A));
  int64_t n = 0;
  for (auto _ : state) {
    const std::string body = json{{"score", n}, {"recording", recording}}.dump();
    const ApiResponse answer = services.api->Handle(
        {"POST", "/v1/leaderboards/main/scores", {}, body, "10.0.0.1", auth[static_cast<size_t>(n++ % 100)]});
    if (answer.status != 201) state.SkipWithError("a score post was refused");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TopRead(benchmark::State& state) {
  Services services(state.range(0) == 1);
  if (!services.Ready(state)) return;
  const std::string run = RunId();
  for (int p = 0; p < 200; ++p) {
    const std::string auth = "Bearer " + services.SignIn("bench-reader-" + run + "-" + std::to_string(p));
    services.api->Handle({"POST", "/v1/leaderboards/top-bench/scores", {}, json{{"score", p}, {"recording", "AAAA"}}.dump(), "10.0.0.1", auth});
  }
  for (auto _ : state) {
    const ApiResponse answer = services.api->Handle({"GET", "/v1/leaderboards/top-bench/top", {}, "", "10.0.0.1", ""});
    benchmark::DoNotOptimize(answer.body.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VerifyTenMinuteRide(benchmark::State& state) {
  const std::filesystem::path recording =
      std::filesystem::temp_directory_path() / ("gv-services-bench-ride-" + std::to_string(::getpid()) + ".rec");
  const std::string record = std::string(GV_SIM_BINARY) + " --run --bot --seconds 600 --seed 1 --record " + recording.string() +
                             " > " + recording.string() + ".json 2>/dev/null";
  if (std::system(record.c_str()) != 0) {
    state.SkipWithError("the simulator could not record a ride");
    return;
  }
  std::ifstream in(recording, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream summary(recording.string() + ".json");
  const int64_t score = json::parse(summary)["summary"]["score"].get<int64_t>();
  SimulatorScoreVerifier verifier({GV_SIM_BINARY, 1, 60});
  for (auto _ : state) {
    if (verifier.Check(score, bytes).outcome != ScoreCheck::Outcome::Reproduced) state.SkipWithError("the ride did not reproduce");
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["recordingBytes"] = static_cast<double>(bytes.size());
  std::filesystem::remove(recording);
  std::filesystem::remove(recording.string() + ".json");
}

// Argument 0: SQLite, 1: PostgreSQL.
BENCHMARK(BM_SignIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScorePost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TopRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_VerifyTenMinuteRide)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gv

BENCHMARK_MAIN();
