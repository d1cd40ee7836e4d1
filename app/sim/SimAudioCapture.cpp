/*
 * Records a simulated run's sound by installing an offline mixer as the audio device for as long
 * as the object lives. StartRunSound gets the scene's music going, and the mixer gathers samples
 * and an event log. Write then saves both side by side, and Summary reduces them to play counts
 * and loudness per second.
 */
#include "app/sim/SimAudioCapture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "audio/SceneAudioController.h"
#include "core/audio/AudioDevice.h"

namespace gv::sim {

namespace {
std::string LogPathOf(const std::string& wavPath) {
  // "out/run.wav" gives "out/run.log"; a path without an extension gets one added.
  return std::filesystem::path(wavPath).replace_extension(".log").string();
}

/// The sound kind a source stands for: pool sources are named by their kind, a blank and their
/// index in the pool ("Crash 0"); the music and the click sources by themselves.
std::string KindOf(const std::string& source) {
  const size_t blank = source.rfind(' ');
  // A name ending in a blank is kept whole, as the empty rest would otherwise pass for an index.
  // "Crash 0" gives "Crash", while a name such as "Crash Big" stays as it is.
  if (blank == std::string::npos || blank + 1 == source.size()) return source;
  const bool indexed = source.find_first_not_of("0123456789", blank + 1) == std::string::npos;
  return indexed ? source.substr(0, blank) : source;
}

/// Three decimals are plenty for loudness and keep the summary readable.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }
}  // namespace

SimAudioCapture::SimAudioCapture() {
  mixer_.Events().EnableLog(true);
  AudioDevice::Install(&mixer_);
}

// Runs before the mixer_ member is destroyed, so the device is not left pointing at a dead mixer.
SimAudioCapture::~SimAudioCapture() { AudioDevice::Uninstall(&mixer_); }

void SimAudioCapture::StartRunSound() {
  SceneAudioController* audio = SceneAudioController::Shared();
  if (audio == nullptr) return;
  audio->Setup();
  audio->PlayMusic(MusicType::Menu);
  audio->PlayMusic(MusicType::Gameplay);
}

bool SimAudioCapture::Write(const std::string& wavPath, std::string& error) const {
  std::ofstream wav(wavPath, std::ios::binary);
  mixer_.WriteWav(wav);
  // Closing pushes out buffered data, so a full disk shows up in the test that follows.
  wav.close();
  if (!wav) {
    error = "cannot write the wave file \"" + wavPath + "\"";
    return false;
  }
  const std::string logPath = LogPathOf(wavPath);
  std::ofstream log(logPath);
  mixer_.Events().WriteLog(log);
  log.close();
  if (!log) {
    error = "cannot write the audio log \"" + logPath + "\"";
    return false;
  }
  return true;
}

nlohmann::ordered_json SimAudioCapture::Summary(const std::string& wavPath) const {
  // The map is sorted by name, so the plays are listed alphabetically and not in the order they
  // were heard.
  std::map<std::string, int> plays;
  for (const NullAudioBackend::LogEntry& entry : mixer_.Events().Log()) {
    if (entry.what == "play") ++plays[KindOf(entry.source)];
  }
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const OfflineMixBackend::Levels& second : mixer_.LevelsPerSecond()) {
    levels.push_back({{"rms", Rounded(second.rms)}, {"peak", Rounded(second.peak)}});
  }
  nlohmann::ordered_json out;
  out["file"] = wavPath;
  out["log"] = LogPathOf(wavPath);
  out["sampleRate"] = mixer_.SampleRate();
  // The cast keeps the fraction: 66150 samples at a rate of 44100 give 1.5.
  out["seconds"] = static_cast<double>(mixer_.Mix().size()) / mixer_.SampleRate();
  out["clippedSamples"] = mixer_.ClippedSampleCount();
  out["plays"] = plays;
  out["levelsPerSecond"] = levels;
  return out;
}

}  // namespace gv::sim
