/*
 * Parses the fuzz input as a script and checks the outcome: a refusal through its error text, a
 * success through one pass over the entries. The first check that fails prints its reason and
 * aborts, which the fuzzer reports as a crash.
 */
#include "tools/fuzz/ScriptTextFuzz.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/InputScript.h"

namespace gv {
namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "script fuzz: %s\n", what);
  std::abort();
}

}  // namespace

void FuzzScriptText(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<InputScript> script = InputScript::Parse(text, "fuzz.jsonl", error);
  if (!script) {
    Require(error.starts_with("fuzz.jsonl:"), "a refused script does not name the script and the line");
    return;
  }
  Require(error.empty(), "a script was read and an error reported too");
  double previous = 0.0;
  for (const InputScript::Entry& entry : script->Entries()) {
    Require(std::isfinite(entry.time) && entry.time >= 0.0, "an entry's time is not a finite time from the start");
    // Equal times pass; only a step back fails, so 1.0, 1.0, 0.5 aborts at the third entry.
    Require(entry.time >= previous, "the entries are not in time order");
    previous = entry.time;
    Require(entry.line >= 1, "an entry names no line");
    // An entry with both an input and a tap path counts 2, an empty one 0; both fail.
    const int actions = (entry.input ? 1 : 0) + (entry.tapPath.empty() ? 0 : 1) + (entry.autoplay ? 1 : 0) +
                        (entry.call != nullptr ? 1 : 0);
    Require(actions == 1, "an entry does not do exactly one thing");
  }
}

}  // namespace gv
