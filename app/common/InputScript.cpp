/*
 * Plays timed input from a text of one JSON object per line. Parse has a LineReader check each
 * line and turn it into an entry holding one action, then sorts the entries by time. ApplyDue
 * walks them with a cursor that only moves forward and applies those whose time has come, as input
 * events, taps on menu nodes, bot switches or calls on the run. Faults carry the script's name and
 * line number, and the first one stops the reading or the playing. PlayScriptedFrame ties this to
 * the engine, one fixed step at a time.
 */
#include "app/common/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/MenuAutoplay.h"
#include "core/engine/Engine.h"
#include "core/input/InputNames.h"
#include "core/scene/Node.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiCanvas.h"
#include "run/control/GameplayController.h"
#include "ui/framework/MenuController.h"

namespace gv {

namespace {

using nlohmann::json;

// The keys that name a line's action. A kind added here also needs its reader in LineReader::Read,
// or its lines would be refused for an unknown field.
constexpr std::array<std::string_view, 7> kKinds{"pointer", "tap", "button", "axis", "call", "autoplay", "text"};
constexpr std::array<std::string_view, 4> kDirections{"Left", "Right", "Up", "Down"};

bool IsFiniteNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// Reads one line into an entry; on a fault returns the reason.
class LineReader {
 public:
  // Both references must outlive the reader. Parse uses it as a temporary within one expression.
  LineReader(const json& object, InputScript::Entry& entry) : object_(object), entry_(entry) {}

  // Checks the time first, then that the line names one kind, then that kind's own fields. The
  // entry may be partly filled when a fault is returned, so the caller has to drop it.
  std::optional<std::string> Read() {
    if (!object_.is_object()) return "expected a JSON object";
    const json* time = Field("t");
    if (time == nullptr || !IsFiniteNumber(*time) || time->get<double>() < 0.0) {
      return std::string("needs a time \"t\" in seconds >= 0");
    }
    entry_.time = time->get<double>();
    std::string_view kind;
    for (std::string_view candidate : kKinds) {
      // Goes through every kind even after a match, so that a line with both "tap" and "button" is
      // refused instead of one of them being silently ignored.
      if (Field(candidate) == nullptr) continue;
      if (!kind.empty()) return "has both \"" + std::string(kind) + "\" and \"" + std::string(candidate) + "\"";
      kind = candidate;
    }
    if (kind.empty()) {
      return std::string("needs one of \"pointer\", \"tap\", \"button\", \"axis\", \"call\", \"autoplay\" or \"text\"");
    }
    std::optional<std::string> fault;
    if (kind == "pointer") fault = ReadPointer();
    if (kind == "tap") fault = ReadTap();
    if (kind == "button") fault = ReadButton();
    if (kind == "axis") fault = ReadAxis();
    if (kind == "call") fault = ReadCall();
    if (kind == "autoplay") fault = ReadAutoplay();
    if (kind == "text") fault = ReadText();
    if (fault) return fault;
    // Runs last because the kind's reader has set allowed_ by then. This catches misspelt keys,
    // and fields of another kind, such as "x" on a tap.
    for (const auto& [key, unused] : object_.items()) {
      if (!Contains(allowed_, key)) return "unknown field \"" + key + "\"";
    }
    return std::nullopt;
  }

 private:
  // Gives null for an absent key. The readers dereference their own kind's field unchecked, which
  // holds because Read calls them only for a key it has found.
  const json* Field(std::string_view name) {
    auto it = object_.find(name);
    return it != object_.end() ? &*it : nullptr;
  }
  // Takes four names at most: the copy into the fixed array has no bounds check, and the pointer's
  // list already fills it.
  void Allow(std::initializer_list<std::string_view> names) {
    allowed_ = {};
    std::copy(names.begin(), names.end(), allowed_.begin());
  }

  std::optional<std::string> ReadPointer() {
    Allow({"t", "pointer", "x", "y"});
    const json& action = *Field("pointer");
    InputEvent event;
    if (action == "down") {
      event.kind = InputEvent::Kind::PointerDown;
    } else if (action == "move") {
      event.kind = InputEvent::Kind::PointerMove;
    } else if (action == "up") {
      event.kind = InputEvent::Kind::PointerUp;
    } else {
      return std::string("\"pointer\" must be \"down\", \"move\" or \"up\"");
    }
    const json* x = Field("x");
    const json* y = Field("y");
    if (x == nullptr || y == nullptr || !IsFiniteNumber(*x) || !IsFiniteNumber(*y)) {
      return std::string("a pointer needs its pixel position \"x\" and \"y\"");
    }
    event.position = {x->get<float>(), y->get<float>()};
    entry_.input = event;
    return std::nullopt;
  }

  std::optional<std::string> ReadTap() {
    Allow({"t", "tap"});
    const json& path = *Field("tap");
    // An empty path has to be refused here, because Apply recognises a tap by its tapPath not
    // being empty.
    if (!path.is_string() || path.get<std::string>().empty()) {
      return std::string("\"tap\" needs the path of a node of the menus, such as \"Root/Splash/SafeArea/Button\"");
    }
    entry_.tapPath = path.get<std::string>();
    return std::nullopt;
  }

  std::optional<std::string> ReadText() {
    Allow({"t", "text"});
    const json& text = *Field("text");
    if (!text.is_string()) return std::string("\"text\" needs the text typed, as a string");
    entry_.input = InputEvent{InputEvent::Kind::Text, {}, text.get<std::string>(), 0};
    return std::nullopt;
  }

  std::optional<std::string> ReadAutoplay() {
    Allow({"t", "autoplay"});
    const json& on = *Field("autoplay");
    if (!on.is_boolean()) return std::string("\"autoplay\" needs true or false");
    // The entry holds an optional, so false (switch the bot off) stays distinct from a line that
    // says nothing about the bot.
    entry_.autoplay = on.get<bool>();
    return std::nullopt;
  }

  std::optional<std::string> ReadButton() {
    Allow({"t", "button", "down"});
    const json& name = *Field("button");
    if (!name.is_string() || !Contains(input::kButtons, name.get<std::string>())) {
      return "unknown button " + name.dump();
    }
    // A press and its release are separate lines, so "down" has no default.
    const json* down = Field("down");
    if (down == nullptr || !down->is_boolean()) return std::string("a button needs \"down\": true or false");
    InputEvent event;
    event.kind = down->get<bool>() ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.name = name.get<std::string>();
    entry_.input = event;
    return std::nullopt;
  }

  std::optional<std::string> ReadAxis() {
    Allow({"t", "axis", "value"});
    const json& name = *Field("axis");
    if (!name.is_string() || !Contains(input::kAxes, name.get<std::string>())) return "unknown axis " + name.dump();
    const json* value = Field("value");
    if (value == nullptr || !IsFiniteNumber(*value)) return std::string("an axis needs a number \"value\"");
    InputEvent event;
    event.kind = InputEvent::Kind::Axis;
    event.name = name.get<std::string>();
    event.value = value->get<float>();
    entry_.input = event;
    return std::nullopt;
  }

  std::optional<std::string> ReadCall() {
    Allow({"t", "call", "value"});
    const json& name = *Field("call");
    // A name that is not a string takes the same path as an unknown one: a null call and one
    // shared message.
    entry_.call = name.is_string() ? FindRunCall(name.get<std::string>()) : nullptr;
    if (entry_.call == nullptr) return "unknown run-controller call " + name.dump();
    const json* value = Field("value");
    const std::string callName(entry_.call->name);
    // The call's own table entry decides what "value" must be, so a new call of an existing
    // argument type needs no change here.
    switch (entry_.call->argument) {
      case CallArgument::None:
        if (value != nullptr) return callName + " takes no \"value\"";
        break;
      case CallArgument::Number:
        if (value == nullptr || !IsFiniteNumber(*value)) return callName + " needs a number \"value\"";
        entry_.value.number = value->get<float>();
        break;
      case CallArgument::Flag:
        if (value == nullptr || !value->is_boolean()) return callName + " needs \"value\": true or false";
        entry_.value.flag = value->get<bool>();
        break;
      case CallArgument::Direction:
        return ReadDirection(value, callName);
    }
    return std::nullopt;
  }

  // The value may be left out, which means direction 0, "Left". Otherwise it is a name or its
  // index; 2.0 is refused because JSON reads it as a floating-point number.
  std::optional<std::string> ReadDirection(const json* value, const std::string& callName) {
    if (value == nullptr) {
      entry_.value.direction = 0;
      return std::nullopt;
    }
    // Read at full width: a narrowing read would wrap 4294967297 to 1.
    if (value->is_number_integer() && value->get<int64_t>() >= 0 && value->get<int64_t>() < 4) {
      entry_.value.direction = static_cast<int>(value->get<int64_t>());
      return std::nullopt;
    }
    if (value->is_string()) {
      // The position in kDirections is the number passed on, so "Up" gives 2, the same as writing
      // 2. The array's order therefore matters, and so does the case of the letters.
      const auto it = std::find(kDirections.begin(), kDirections.end(), value->get<std::string>());
      if (it != kDirections.end()) {
        entry_.value.direction = static_cast<int>(it - kDirections.begin());
        return std::nullopt;
      }
    }
    return callName + " takes a direction \"Left\", \"Right\", \"Up\", \"Down\" or 0 ... 3";
  }

  const json& object_;
  InputScript::Entry& entry_;
  std::array<std::string_view, 4> allowed_{};
};

}  // namespace

// All or nothing: the first faulty line sets error and no script is returned, not even the lines
// read before it.
std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& name, std::string& error) {
  InputScript script;
  script.name_ = name;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Blank lines are skipped but still counted, so the numbers in messages match the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The false turns exceptions off; malformed text comes back as a discarded value, tested
    // below.
    const json object = json::parse(line, nullptr, false);
    Entry entry;
    entry.line = number;
    const std::optional<std::string> fault =
        object.is_discarded() ? std::optional<std::string>("not valid JSON") : LineReader(object, entry).Read();
    if (fault) {
      error = name + ":" + std::to_string(number) + ": " + *fault;
      return std::nullopt;
    }
    script.entries_.push_back(std::move(entry));
  }
  // Lines may be written in any order of time. The sort has to be stable so that entries of the
  // same time, such as a pointer's down and up both at 1.0, keep their order in the file.
  std::stable_sort(script.entries_.begin(), script.entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::error_code ignored;
  // Checked apart because on some platforms a directory opens as a stream without an error. The
  // error_code overload does not throw, and a missing path goes on to the failed open below.
  if (std::filesystem::is_directory(path, ignored)) {
    error = path + ": is a directory, not a script file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

// The entries are sorted, so this is the earliest call in time, not the first in the file. The
// pointer is into the script's own list and lasts no longer than it.
const InputScript::Entry* InputScript::FirstCall() const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.call != nullptr; });
  return it != entries_.end() ? &*it : nullptr;
}

// True for an entry that switches the bot off as well, since that needs a bot too.
bool InputScript::UsesAutoplay() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.autoplay.has_value(); });
}

bool InputScript::ApplyDue(double now, const ScriptTargets& targets, std::string& error) {
  // With entries at 0, 0.5 and 0.6, a now of 0.5 applies the first two and leaves next_ on the
  // third. The cursor moves before the entry is applied, so one that fails is not tried again.
  while (next_ < entries_.size() && entries_[next_].time <= now) {
    if (!Apply(entries_[next_++], targets, error)) return false;
  }
  return true;
}

std::string InputScript::Where(const Entry& entry) const { return name_ + ":" + std::to_string(entry.line) + ": "; }

// The tests rely on Read having filled the fields of a single kind; with two filled, only the
// first tested would take effect.
bool InputScript::Apply(const Entry& entry, const ScriptTargets& targets, std::string& error) const {
  if (entry.input) {
    targets.input.Push(*entry.input);
  } else if (!entry.tapPath.empty()) {
    return Tap(entry, targets.input, targets.menus, error);
  } else if (entry.autoplay) {
    if (targets.autoplay == nullptr) {
      error = Where(entry) + "autoplay: there is no bot to hand the riding to";
      return false;
    }
    targets.autoplay->SetEnabled(*entry.autoplay);
  } else if (entry.call != nullptr) {
    if (targets.run == nullptr) {
      error = Where(entry) + std::string(entry.call->name) + ": there is no run";
      return false;
    }
    entry.call->invoke(*targets.run, entry.value);
  }
  return true;
}

bool InputScript::Tap(const Entry& entry, Input& input, const MenuController* menus, std::string& error) const {
  const std::string where = Where(entry) + "tap \"" + entry.tapPath + "\": ";
  if (menus == nullptr) {
    error = where + "no menus are running";
    return false;
  }
  // The path is looked up from the menus' node, when the tap is due rather than at parsing, so a
  // screen may appear in the meantime.
  const Node* node = menus->GetNode().Find(entry.tapPath);
  if (node == nullptr || !node->ActiveInHierarchy()) {
    error = where + (node == nullptr ? "no such node under \"" + menus->GetNode().Name() + "\"" : "the node is not on screen");
    return false;
  }
  const std::optional<Vec2> pixel = PixelOf(*node);
  if (!pixel) {
    error = where + "the node has no rectangle on an interface surface";
    return false;
  }
  // Press and release are pushed together at the same pixel, so nothing can move between them.
  input.Push({InputEvent::Kind::PointerDown, *pixel, "", 0});
  input.Push({InputEvent::Kind::PointerUp, *pixel, "", 0});
  return true;
}

// Takes the rectangle's centre into the canvas's local units, then scales it to pixels: local
// (100, 50) at a scale factor of 2 gives (200, 100). No offset is added, so the canvas's local
// origin has to be pixel (0, 0).
std::optional<Vec2> InputScript::PixelOf(const Node& node) {
  const RectTransform* rect = node.GetComponent<RectTransform>();
  const UiCanvas* canvas = UiCanvas::Of(node);
  if (rect == nullptr || canvas == nullptr) return std::nullopt;
  const Vec3 units = canvas->GetNode().InverseTransformPoint(rect->WorldCenter());
  return Vec2{units.x, units.y} * canvas->ScaleFactor();
}

bool PlayScriptedFrame(Engine& engine, InputScript* script, std::string& error) {
  // No run is passed, so a script with a "call" entry stops with an error when that entry is due.
  const ScriptTargets targets{engine.GetInput(), nullptr, MenuController::Shared(), engine.GetSystem<MenuAutoplay>()};
  // Input goes in before the frame so that this frame already sees it. On a fault the frame is not
  // run; a null script just runs it.
  if (script != nullptr && !script->ApplyDue(engine.GetTime().TimeSinceStart(), targets, error)) return false;
  // The length asked for is one fixed step, converted from nanoseconds to seconds: 20000000 gives
  // 0.02.
  engine.RunFixedFrames(static_cast<double>(engine.Loop().FixedStepNanoseconds()) * 1e-9);
  return true;
}

}  // namespace gv
