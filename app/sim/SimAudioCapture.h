#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/audio/OfflineMixBackend.h"

namespace gv::sim {

/// Listens to a headless session: while it lives, the game plays through a back end that mixes
/// what it hears, and at the end the mix goes to a wave file and the log of what was played,
/// when and where, to a text file beside it.
class SimAudioCapture {
 public:
  /// Installs the mixing back end; make it before the scene's audio controller is set up.
  SimAudioCapture();
  ~SimAudioCapture();
  SimAudioCapture(const SimAudioCapture&) = delete;
  SimAudioCapture& operator=(const SimAudioCapture&) = delete;

  /// Run mode has no menus, which would set the sound up at start and switch from the menu's
  /// music to the run's as the run tab's play button does: this does both, so the run is heard as
  /// played.
  static void StartRunSound();

  /// Writes `wavPath` and its log (the same path with the extension .log); false (with error set)
  /// when either cannot be written.
  bool Write(const std::string& wavPath, std::string& error) const;
  /// What the summary reports: the files, the sounds played by kind, clipping and each second's
  /// RMS and peak (full scale 1).
  nlohmann::ordered_json Summary(const std::string& wavPath) const;

  const OfflineMixBackend& Mixer() const { return mixer_; }

 private:
  OfflineMixBackend mixer_;
};

}  // namespace gv::sim
