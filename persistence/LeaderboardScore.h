#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "persistence/ByteCollection.h"

namespace gv {

/// One entry read from the leaderboard.
struct LeaderboardScore {
  std::string name;            ///< the service's player id
  int placement = 0;           ///< rank, 1 = best
  std::string formattedScore;  ///< the score as the service formats it
  uint64_t context = 0;        ///< the metadata tag as a number; 0 when absent or not a number

  /// The context unpacked into a new layout T.
  template <typename T>
  T GetContext() const {
    static_assert(std::is_base_of_v<ByteCollection, T>, "a context unpacks into a ByteCollection layout");
    T layout;
    layout.LoadValue(context);
    return layout;
  }
};

}  // namespace gv
