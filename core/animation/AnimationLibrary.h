#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/animation/AnimationClip.h"
#include "core/animation/AnimatorController.h"
#include "core/templates/FieldReader.h"

namespace gv {

class StateBehaviourRegistry;

/// The animation content, read on first use and shared: controllers from
/// "animation/<name>.json" and clips from "animation/clips/<name>.json" below the data folder.
///
/// A controller that is missing or cannot be read is logged and replaced by the fallback
/// controller (a single idle state); a clip that cannot be read is logged and gives nullptr, so
/// its states hold the rest pose. Each fault is logged once: the outcome is remembered by name.
class AnimationLibrary {
 public:
  /// Maps a path relative to the data folder to a file path (the template library's, so that
  /// overlay folders apply to animation content too).
  using PathResolver = std::function<std::string(std::string_view relativePath)>;

  AnimationLibrary(PathResolver resolvePath, const StateBehaviourRegistry& behaviours)
      : resolvePath_(std::move(resolvePath)), behaviours_(behaviours) {}

  /// Never null: the fallback stands in for a controller that cannot be read.
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);
  /// nullptr when the clip cannot be read.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name);

  /// Adds content from JSON text under a name (tests and generated content), replacing what was
  /// there; animators already playing the old version keep it.
  std::shared_ptr<const AnimatorController> AddControllerFromText(std::string_view name, std::string_view jsonText);
  std::shared_ptr<const AnimationClip> AddClipFromText(std::string_view name, std::string_view jsonText);

  /// Reads a field that names a controller (e.g. "controller": "skater/character"). An absent
  /// field leaves out untouched; a bad one is logged.
  void ReadController(FieldReader& fields, const nlohmann::json& object, std::string_view field,
                      std::shared_ptr<const AnimatorController>& out);

 private:
  static std::string ControllerFile(std::string_view name) { return "animation/" + std::string(name) + ".json"; }
  static std::string ClipFile(std::string_view name) { return "animation/clips/" + std::string(name) + ".json"; }

  /// The file's JSON object, or nothing (logged) when it is missing or malformed.
  std::optional<nlohmann::json> LoadFile(const std::string& file) const;
  static std::optional<nlohmann::json> ParseObject(const std::string& file, std::string_view text);
  /// The controller read from the document, or the fallback (remembered under name) without one.
  std::shared_ptr<const AnimatorController> BuildController(std::string_view name, const std::string& file,
                                                            const std::optional<nlohmann::json>& document);
  static std::shared_ptr<const AnimationClip> BuildClip(std::string_view name, const std::string& file,
                                                        const std::optional<nlohmann::json>& document);

  PathResolver resolvePath_;
  const StateBehaviourRegistry& behaviours_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> fallbacks_;  ///< controllers that could not be read
};

}  // namespace gv
