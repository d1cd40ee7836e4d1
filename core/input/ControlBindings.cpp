/*
 * Maps keyboard keys and gamepad buttons to actions, and actions to the named inputs they drive.
 * One constant table holds each action's id, targets and default bindings, while an instance holds
 * only the current keys and buttons, indexed by action. Rebinding swaps places, so a set without
 * duplicates stays that way, and FromText checks a whole set before handing it out. Each frame's
 * state comes from FromKeys and FromPad, which start from fresh controls and carry nothing over.
 */
#include "core/input/ControlBindings.h"

#include <algorithm>

#include "core/math/MathUtil.h"
#include "core/text/SplitText.h"

namespace gv {

namespace {

/// One named input an action's key drives: a button (direction 0) or one end of an axis.
struct NamedTarget {
  std::string_view name;
  // Zero marks a button; -1 or +1 is the amount added to an axis.
  float direction = 0.0f;
};

// The table row of one action. An empty default key leaves that slot free, and a missing default
// pad button marks an action that can never take one.
struct ActionInfo {
  std::string_view id;
  std::array<NamedTarget, ControlBindings::kKeySlots> targets;  ///< per key slot
  std::array<std::string_view, ControlBindings::kKeySlots> defaultKeys;
  std::optional<PadButton> defaultPad;
};

// In the order of ControlAction. A direction's first key pushes the stick and its second the
// d-pad, as they always have: the game adds the two, and a key on each never counts twice.
constexpr std::array<ActionInfo, kControlActionCount> kActions{{
    {"Jump", {{{input::kGamepadButtonA}, {input::kGamepadButtonA}}}, {"Space", "KeyJ"}, PadButton::A},
    {"Grab", {{{input::kGamepadButtonB}, {input::kGamepadButtonB}}}, {"KeyK", ""}, PadButton::B},
    {"SwipeLock", {{{input::kGamepadButtonX}, {input::kGamepadButtonX}}}, {"KeyU", ""}, PadButton::X},
    {"Drop", {{{input::kGamepadButtonY}, {input::kGamepadButtonY}}}, {"KeyI", ""}, PadButton::Y},
    {"Pause", {{{input::kCancel}, {input::kCancel}}}, {"Escape", "Backspace"}, PadButton::Back},
    {"Confirm", {{{input::kGamepadSelect}, {input::kGamepadSelect}}}, {"Enter", ""}, PadButton::Start},
    {"Left", {{{input::kGamepadX, -1}, {input::kGamepadDX, -1}}}, {"KeyA", "ArrowLeft"}, std::nullopt},
    {"Right", {{{input::kGamepadX, +1}, {input::kGamepadDX, +1}}}, {"KeyD", "ArrowRight"}, std::nullopt},
    {"Up", {{{input::kGamepadY, +1}, {input::kGamepadDY, +1}}}, {"KeyW", "ArrowUp"}, std::nullopt},
    {"Down", {{{input::kGamepadY, -1}, {input::kGamepadDY, -1}}}, {"KeyS", "ArrowDown"}, std::nullopt},
}};

// In the order of PadButton, since the ids are looked up by its value in both directions. ToText
// writes these ids, so renaming one makes FromText refuse text saved with the old id.
constexpr std::array<std::string_view, kPadButtonCount> kPadIds{"A",    "B",     "X",  "Y",  "LB",
                                                                "RB",   "Back",  "Start", "LS", "RS"};

struct NamedKey {
  std::string_view code;
  std::string_view label;
};
// Keys other than letters and digits; their caps as players know them.
constexpr NamedKey kKeyCaps[] = {
    {"Space", "Space"},        {"Enter", "Enter"},          {"Escape", "Esc"},         {"Backspace", "Backspace"},
    {"Tab", "Tab"},            {"ShiftLeft", "L-Shift"},    {"ShiftRight", "R-Shift"}, {"ControlLeft", "L-Ctrl"},
    {"ControlRight", "R-Ctrl"}, {"AltLeft", "L-Alt"},       {"AltRight", "R-Alt"},     {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},   {"ArrowUp", "Up"},           {"ArrowDown", "Down"},     {"Comma", ","},
    {"Period", "."},           {"Slash", "/"},              {"Semicolon", ";"},        {"Quote", "'"},
    {"BracketLeft", "["},      {"BracketRight", "]"},       {"Minus", "-"},            {"Equal", "="},
    {"Backquote", "`"},        {"Backslash", "\\"},
};

std::string QuotedPart(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

constexpr size_t ActionIndex(ControlAction action) { return static_cast<size_t>(action); }


// The position in the table is cast straight to the action, so a row out of enum order would
// answer with the wrong action.
std::optional<ControlAction> ActionFromId(std::string_view id) {
  for (size_t i = 0; i < kActions.size(); ++i) {
    if (kActions[i].id == id) return static_cast<ControlAction>(i);
  }
  return std::nullopt;
}

}  // namespace

ControlBindings ControlBindings::Defaults() {
  ControlBindings bindings;
  for (size_t a = 0; a < kActions.size(); ++a) {
    for (size_t s = 0; s < kKeySlots; ++s) bindings.keys_[a][s] = std::string(kActions[a].defaultKeys[s]);
    bindings.pads_[a] = kActions[a].defaultPad;
  }
  return bindings;
}

// A slot out of range reads the first slot instead of failing.
const std::string& ControlBindings::Key(ControlAction action, size_t slot) const {
  return keys_[ActionIndex(action)][slot < kKeySlots ? slot : 0];
}

bool ControlBindings::BindKey(ControlAction action, size_t slot, std::string_view code) {
  // The empty code is not a known key either, so a slot cannot be cleared through this call; it
  // becomes free only by a swap with a free one.
  if (slot >= kKeySlots || !IsKnownKey(code)) return false;
  std::string& place = keys_[ActionIndex(action)][slot];
  for (auto& slots : keys_) {
    for (std::string& other : slots) {
      // The target slot is overwritten only after the loop, so the other place receives its old
      // key. From the defaults, putting KeyK into Jump's first slot gives Space to Grab; putting
      // Space into Grab's free second slot leaves Jump's first slot empty.
      if (&other != &place && other == code) other = place;
    }
  }
  place = std::string(code);
  return true;
}

std::optional<PadButton> ControlBindings::Pad(ControlAction action) const { return pads_[ActionIndex(action)]; }

bool ControlBindings::HasPadButton(ControlAction action) {
  // Asks the default table, not the current bindings, so the answer is the same for every
  // instance.
  return kActions[ActionIndex(action)].defaultPad.has_value();
}

bool ControlBindings::BindPad(ControlAction action, PadButton button) {
  if (!HasPadButton(action)) return false;
  std::optional<PadButton>& place = pads_[ActionIndex(action)];
  for (std::optional<PadButton>& other : pads_) {
    // An action without a button compares unequal to any button, so the directions are passed over
    // and never receive one in the swap.
    if (&other != &place && other == button) other = place;
  }
  place = button;
  return true;
}

bool ControlBindings::IsBound(std::string_view code) const {
  for (const auto& slots : keys_) {
    if (std::find(slots.begin(), slots.end(), code) != slots.end()) return true;
  }
  return false;
}

NamedControls ControlBindings::FromKeys(const std::function<bool(std::string_view)>& isHeld) const {
  NamedControls controls;
  for (size_t a = 0; a < kActions.size(); ++a) {
    for (size_t s = 0; s < kKeySlots; ++s) {
      const std::string& code = keys_[a][s];
      // Free slots are skipped before the callback, which therefore never sees an empty code.
      if (code.empty() || !isHeld(code)) continue;
      const NamedTarget& target = kActions[a].targets[s];
      if (target.direction == 0.0f) {
        // Both key slots of a button action name the same button, so holding the two keys sets it
        // once and releasing one keeps it held.
        controls.buttons[input::ButtonIndex(target.name)] = true;
      } else {
        float& axis = controls.axes[input::AxisIndex(target.name)];
        // Opposite directions in the same slot cancel out: KeyA takes the axis to -1 and KeyD
        // brings it back to 0.
        axis = Clamp(axis + target.direction, -1.0f, 1.0f);
      }
    }
  }
  return controls;
}

NamedControls ControlBindings::FromPad(const PadButtonStates& held) const {
  NamedControls controls;
  for (size_t a = 0; a < kActions.size(); ++a) {
    // Only actions on a button ever hold a pad button, and their two targets agree, so the first
    // target is enough.
    if (pads_[a] && held[static_cast<size_t>(*pads_[a])]) {
      controls.buttons[input::ButtonIndex(kActions[a].targets[0].name)] = true;
    }
  }
  return controls;
}

// Writes all three parts of every action even when they are empty, because FromText insists on
// that count. A direction therefore ends in a comma: "Left=KeyA,ArrowLeft,".
std::string ControlBindings::ToText() const {
  std::string text;
  for (size_t a = 0; a < kActions.size(); ++a) {
    if (a > 0) text += ';';
    text += kActions[a].id;
    text += '=';
    text += keys_[a][0];
    text += ',';
    text += keys_[a][1];
    text += ',';
    if (pads_[a]) text += PadButtonId(*pads_[a]);
  }
  return text;
}

std::optional<ControlBindings> ControlBindings::FromText(std::string_view text, std::string& error) {
  // Starting from the defaults lets a text name only some actions, and empty text yields the
  // defaults unchanged. The result is a local copy, so a failure part way through hands out
  // nothing.
  ControlBindings bindings = Defaults();
  if (text.empty()) return bindings;
  std::array<bool, kControlActionCount> seen{};
  for (std::string_view entry : SplitText(text, ';')) {
    const size_t equals = entry.find('=');
    const std::optional<ControlAction> action =
        equals == std::string_view::npos ? std::nullopt : ActionFromId(entry.substr(0, equals));
    // An entry without an equals sign ends up here too, as does an empty one.
    if (!action) {
      error = QuotedPart(entry) + " names no action";
      return std::nullopt;
    }
    const size_t a = ActionIndex(*action);
    // A repeated action is refused rather than letting the later entry win silently.
    if (seen[a]) {
      error = "the action " + std::string(kActions[a].id) + " is given twice";
      return std::nullopt;
    }
    seen[a] = true;
    const std::vector<std::string_view> parts = SplitText(entry.substr(equals + 1), ',');
    if (parts.size() != kKeySlots + 1) {
      error = "the action " + std::string(kActions[a].id) + " needs two keys and a pad button";
      return std::nullopt;
    }
    for (size_t s = 0; s < kKeySlots; ++s) {
      // An empty key is accepted and frees the slot, even where the default has a key.
      if (!parts[s].empty() && !IsKnownKey(parts[s])) {
        error = QuotedPart(parts[s]) + " is no key";
        return std::nullopt;
      }
      bindings.keys_[a][s] = std::string(parts[s]);
    }
    const std::string_view pad = parts[kKeySlots];
    // The first test requires a button exactly where the action takes one: "Jump=Space,KeyJ," and
    // "Left=KeyA,ArrowLeft,A" both fail. The second catches ids that name no button.
    if (HasPadButton(*action) != !pad.empty() || (!pad.empty() && !PadButtonFromId(pad))) {
      error = QuotedPart(pad) + " is no gamepad button for " + std::string(kActions[a].id);
      return std::nullopt;
    }
    // For a direction the part is empty here, which matches no id and so stores no button.
    bindings.pads_[a] = PadButtonFromId(pad);
  }
  // The check waits until every entry is read, so that two actions may trade keys within one text.
  // It also covers the defaults left in place: "Grab=Space,,B" alone fails because Jump still has
  // Space.
  if (const std::optional<std::string> twice = bindings.FirstSharedBinding()) {
    error = *twice + " drives two actions";
    return std::nullopt;
  }
  return bindings;
}

// Walks the actions in order and remembers what it has met, so the second occurrence is the one
// reported. The same key in both slots of one action counts as shared too. Keys are tested before
// the action's pad button.
std::optional<std::string> ControlBindings::FirstSharedBinding() const {
  std::vector<std::string> keys;
  std::vector<PadButton> pads;
  for (size_t a = 0; a < kActions.size(); ++a) {
    for (const std::string& code : keys_[a]) {
      // Several actions may have a free slot, so empty codes must not count as duplicates.
      if (code.empty()) continue;
      if (std::find(keys.begin(), keys.end(), code) != keys.end()) return "the key " + code;
      keys.push_back(code);
    }
    if (!pads_[a]) continue;
    if (std::find(pads.begin(), pads.end(), *pads_[a]) != pads.end()) {
      return "the pad button " + std::string(PadButtonId(*pads_[a]));
    }
    pads.push_back(*pads_[a]);
  }
  return std::nullopt;
}

std::string_view ControlBindings::ActionId(ControlAction action) { return kActions[ActionIndex(action)].id; }

const std::vector<std::string>& ControlBindings::KnownKeys() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Letters come first, then digits, then the keys of the cap table.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) all.push_back(std::string("Key") + c);
    for (char c = '0'; c <= '9'; ++c) all.push_back(std::string("Digit") + c);
    for (const NamedKey& key : kKeyCaps) all.emplace_back(key.code);
    return all;
  }();
  return keys;
}

bool ControlBindings::IsKnownKey(std::string_view code) {
  for (const std::string& key : KnownKeys()) {
    if (key == code) return true;
  }
  return false;
}

// The cap table is tried first; letters and digits are cut from their codes, so "KeyJ" gives "J"
// and "Digit7" gives "7". Any other code comes back as it is, so an empty code gives an empty
// label.
std::string ControlBindings::KeyLabel(std::string_view code) {
  for (const NamedKey& key : kKeyCaps) {
    if (key.code == code) return std::string(key.label);
  }
  if (code.size() == 4 && code.substr(0, 3) == "Key") return std::string(code.substr(3));
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return std::string(code.substr(5));
  return std::string(code);
}

std::string_view ControlBindings::PadButtonId(PadButton button) { return kPadIds[static_cast<size_t>(button)]; }

// The match is exact and case-sensitive, and an empty id finds nothing because no entry of the
// table is empty.
std::optional<PadButton> ControlBindings::PadButtonFromId(std::string_view id) {
  for (size_t i = 0; i < kPadIds.size(); ++i) {
    if (kPadIds[i] == id) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace gv
