/*
 * Checks the recording decoder against rules that must hold for any input, valid or not. The bytes
 * are decoded as they stand and again after Seal, and a broken rule aborts the process, which is
 * how a fuzzer notices it.
 */
#include "tools/fuzz/RecordingBytesFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "run/replay/RecordingFormat.h"

namespace gv {
namespace {

void RequireOfRecording(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "recording fuzz: %s\n", what);
  std::abort();
}

void Check(std::span<const uint8_t> bytes) {
  std::string error;
  const std::optional<RunRecording> recording = RecordingFormat::Decode(bytes, error);
  if (!recording) {
    RequireOfRecording(!error.empty(), "a refused recording gives no reason");
    return;
  }
  RequireOfRecording(error.empty(), "a recording was read and an error reported too");
  // Equal ticks are allowed. After the loop this is the last input's tick, or 0 without inputs,
  // which passes the range check below.
  uint32_t previous = 0;
  for (const RecordedInput& input : recording->inputs) {
    RequireOfRecording(input.tick >= previous, "the inputs are not in tick order");
    previous = input.tick;
  }
  RequireOfRecording(previous <= recording->TickCount(), "an input lies past the recording's last tick");
  // Recordings are compared, not bytes, so a different encoding of the same run is accepted.
  const std::optional<RunRecording> again = RecordingFormat::Decode(RecordingFormat::Encode(*recording), error);
  RequireOfRecording(again && *again == *recording, "a recording written back does not read as itself");
}

}  // namespace

void FuzzRecordingBytes(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Check(bytes);
  Check(RecordingFormat::Seal(bytes));
}

}  // namespace gv
