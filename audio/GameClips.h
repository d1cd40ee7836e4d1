#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/audio/AudioClip.h"

namespace gv {

/// The game's own sounds and music, made in code: the sound table names them ("skate/ollie",
/// "music/menu"). Making a clip only describes it (its length and the parts that render it); no
/// sample is computed until a back end with a device asks for them.
class GameClips {
 public:
  static constexpr int kSampleRate = 22050;

  /// The clip of that name, or nothing for a name the game does not make.
  static std::optional<AudioClip> Make(std::string_view name);
  static std::vector<std::string_view> Names();
};

}  // namespace gv
