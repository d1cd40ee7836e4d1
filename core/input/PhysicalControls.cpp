/*
 * Turns polled keys and pad buttons into raw press events and named-input changes. Poll reports
 * new presses first; then it either releases the named inputs while a binding is awaited, or
 * leaves out the quiet keys and buttons and maps the rest through the bindings.
 */
#include "core/input/PhysicalControls.h"

#include <algorithm>

namespace gv {

namespace {
bool HoldsKey(const std::vector<std::string>& keys, std::string_view code) {
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}
}  // namespace

void PhysicalControls::Poll(const std::vector<std::string>& heldKeys, const PadButtonStates& heldPad,
                            const NamedControls& padAxes, Input& input) {
  for (const std::string& code : heldKeys) {
    if (!HoldsKey(lastKeys_, code)) input.Push({InputEvent::Kind::KeyPressed, {}, code, 0});
  }
  for (size_t b = 0; b < heldPad.size(); ++b) {
    if (heldPad[b] && !lastPad_[b]) {
      const std::string id(ControlBindings::PadButtonId(static_cast<PadButton>(b)));
      input.Push({InputEvent::Kind::PadButtonPressed, {}, id, 0});
    }
  }
  // Updated before the early return below, so a key held through listening is not reported as a
  // fresh press later.
  lastKeys_ = heldKeys;
  lastPad_ = heldPad;

  if (input.ListeningForBinding()) {
    quietKeys_ = heldKeys;
    quietPad_ = heldPad;
    // An empty snapshot makes the mapper push a release for each button it last saw held and 0 for
    // axes off centre.
    mapper_.Apply(NamedControls{}, input);
    return;
  }
  std::erase_if(quietKeys_, [&heldKeys](const std::string& code) { return !HoldsKey(heldKeys, code); });
  PadButtonStates livePad{};
  for (size_t b = 0; b < heldPad.size(); ++b) {
    quietPad_[b] = quietPad_[b] && heldPad[b];
    livePad[b] = heldPad[b] && !quietPad_[b];
  }
  const ControlBindings& bindings = input.Bindings();
  const NamedControls keys = bindings.FromKeys(
      [this, &heldKeys](std::string_view code) { return HoldsKey(heldKeys, code) && !HoldsKey(quietKeys_, code); });
  mapper_.Apply(InputMapper::Combine(keys, InputMapper::Combine(bindings.FromPad(livePad), padAxes)), input);
}

}  // namespace gv
