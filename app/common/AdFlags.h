#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ads/HouseAdsClient.h"

namespace gv {

/// The ads options every front end takes (Usage lists them): which ads client the game runs on
/// and how the house ads behave. The house ads are the default, so every ad rule can be tried.
struct AdFlags {
  /// The house ads' settings, or nothing for a game without an ad network.
  std::optional<HouseAdSettings> houseAds = HouseAdSettings{};

  /// Reads args[i] when it is one of the flags above, with its value (i moves past it): true when
  /// it was one. A malformed value sets error.
  bool Parse(const std::vector<std::string>& args, size_t& i, std::string& error);

  static const char* Usage();
};

}  // namespace gv
