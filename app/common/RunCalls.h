#pragma once

#include <string_view>

namespace gv {
class GameplayController;
}

namespace gv {

/// What a run-controller operation takes.
enum class CallArgument { None, Number, Flag, Direction };

/// The argument of one call; the field that the operation's kind names is set.
struct CallValue {
  float number = 0.0f;
  bool flag = false;
  int direction = 0;  ///< 0 Left, 1 Right, 2 Up, 3 Down
};

/// A run-controller operation a script may call by its name.
struct RunCall {
  std::string_view name;
  CallArgument argument;
  void (*invoke)(GameplayController& run, const CallValue& value);
};

/// The operation with that name, or nullptr.
const RunCall* FindRunCall(std::string_view name);

}  // namespace gv
