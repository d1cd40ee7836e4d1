/*
 * Turns a recording into a checksummed, compressed file and back. Encode writes the body through
 * ByteWriter, lets WriteInputs fold the inputs into records, and passes the result to Seal for the
 * header, compression and checksum. Decode undoes this from the outside in, then reads the body
 * with ByteReader, which keeps the first fault so that most checks can wait until the end. The
 * writing and reading halves must keep the same field order, and both must update RecentArguments
 * after every record, or later records would name the wrong arguments.
 */
#include "run/replay/RecordingFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "run/replay/ByteCompression.h"

namespace gv {

namespace {

// A float's bits and back (the web build's standard library has no std::bit_cast).
uint32_t RecordedBitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float RecordedFloatOf(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

constexpr std::array<uint8_t, 4> kMagic{'G', 'V', 'R', 'P'};
// Leaves room for 32 kinds; a kind of 32 or more would spill into the argument bits.
constexpr uint8_t kKindBits = 0x1f;
constexpr uint8_t kRepeats = 0x40;
// Bits 5 and 7 of a record's head: 0, the argument follows; 1 ... 3, it is the latest, the second
// or the third latest different argument of the record's kind.
constexpr uint8_t ArgumentBits(int code) {
  // Code 2 gives 0x80 and code 3 gives 0xA0; the two bits are apart because the repeat bit sits
  // between them.
  return static_cast<uint8_t>(((code & 1) != 0 ? 0x20 : 0) | ((code & 2) != 0 ? 0x80 : 0));
}
constexpr int ArgumentCode(uint8_t head) { return ((head & 0x20u) != 0 ? 1 : 0) | ((head & 0x80u) != 0 ? 2 : 0); }

// Bounds a file must keep: far beyond any real run, small enough that a forged count cannot
// make the reader allocate without end.
constexpr uint64_t kMostSavedValues = 256;
// Applies when reading only: Text in ByteWriter writes longer strings without complaint, and
// Decode then refuses them.
constexpr uint64_t kLongestText = 1024;
constexpr uint64_t kMostFixedStepsPerFrame = 1000;
constexpr int64_t kLongestFrameNanoseconds = 10'000'000'000;
constexpr uint64_t kMostInputs = 20'000'000;
// The largest value a RecordedInput's 32-bit tick can hold.
constexpr uint64_t kMostTicks = 0xffffffffu;
// 64 MiB, measured before compression. Decode checks it before Decompress reserves that much
// memory.
constexpr uint64_t kLargestBody = 64u << 20u;

// The common reflected CRC-32, one byte at a time. The table is built on the first call: each
// entry is the effect of shifting its index through eight bits.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1u) : c >> 1u;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xffffffffu;
  for (const uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xffu] ^ (crc >> 8u);
  return crc ^ 0xffffffffu;
}

class ByteWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  // Low seven bits first. The cast drops what lies above the byte, and the set top bit tells the
  // reader to go on.
  void Varint(uint64_t value) {
    while (value >= 0x80u) {
      Byte(static_cast<uint8_t>(value | 0x80u));
      value >>= 7u;
    }
    Byte(static_cast<uint8_t>(value));
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. The right shift by 63 gives all ones for a negative value and 0 otherwise.
  void Zigzag(int64_t value) {
    Varint((static_cast<uint64_t>(value) << 1u) ^ static_cast<uint64_t>(value >> 63));
  }
  void U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Text(const std::string& text) {
    Varint(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

/// Reads what ByteWriter wrote; the first fault stops it and is kept.
class ByteReader {
 public:
  // Holds only a view, so the bytes must outlive the reader.
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return fault_.empty(); }
  const std::string& Fault() const { return fault_; }
  // Later faults are mostly results of the first, so they do not replace it.
  void Fail(const std::string& why) {
    if (fault_.empty()) fault_ = why;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  size_t Position() const { return at_; }

  // Past the end it returns 0 without moving, so callers must look at Ok() before relying on a
  // value.
  uint8_t Byte() {
    if (at_ >= bytes_.size()) {
      Fail("it is cut short");
      return 0;
    }
    return bytes_[at_++];
  }
  // A cut-off number ends on the 0 that Byte returns, with the fault already set. Ten bytes that
  // all ask for more end in the failure below; after an earlier fault the loop does not start and
  // the result is 0.
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64 && Ok(); shift += 7) {
      const uint8_t byte = Byte();
      value |= static_cast<uint64_t>(byte & 0x7fu) << shift;
      if ((byte & 0x80u) == 0) return value;
    }
    Fail("a number runs past 64 bits");
    return 0;
  }
  int64_t Zigzag() {
    const uint64_t folded = Varint();
    // The bracket negates the low bit in unsigned arithmetic, giving 0 or all ones: 3 becomes 1
    // with every bit flipped, which is -2.
    return static_cast<int64_t>((folded >> 1u) ^ (~(folded & 1u) + 1u));
  }
  uint32_t U32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
  }
  /// A count of items that take at least one byte each: never more than the bytes left.
  uint64_t Count(uint64_t most, const char* what) {
    const uint64_t count = Varint();
    // The second limit ties the count to the data present, so a tiny file cannot announce millions
    // of items. A failed count comes back as 0, which also keeps the callers' loops from running.
    if (count > most || count > bytes_.size() - at_) Fail(std::string("it holds too many ") + what);
    return Ok() ? count : 0;
  }
  std::string Text(const char* what) {
    const uint64_t length = Count(kLongestText, what);
    if (!Ok()) return {};
    // Count has already made sure that `length` bytes remain.
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  std::string fault_;
};

// ReadArgument must consume exactly what this writes for each kind: no byte, one byte or four.
void WriteArgument(ByteWriter& out, const RunInput& input) {
  switch (ArgumentOf(input.kind)) {
    case RunInputArgument::None: break;
    case RunInputArgument::Flag: out.Byte(input.flag ? 1 : 0); break;
    case RunInputArgument::Number: out.U32(RecordedBitsOf(input.number)); break;
    case RunInputArgument::Direction: out.Byte(input.direction); break;
  }
}

// `input.kind` must be set before the call, as it decides what is read.
void ReadArgument(ByteReader& in, RunInput& input) {
  switch (ArgumentOf(input.kind)) {
    case RunInputArgument::None: break;
    case RunInputArgument::Flag: {
      const uint8_t flag = in.Byte();
      if (flag > 1) in.Fail("a flag is neither 0 nor 1");
      input.flag = flag == 1;
      break;
    }
    case RunInputArgument::Number: input.number = RecordedFloatOf(in.U32()); break;
    case RunInputArgument::Direction:
      input.direction = in.Byte();
      if (input.direction > 3) in.Fail("a grab direction is out of range");
      break;
  }
}

/// The same input to the bit: a steering of -0 is not one of 0.
bool SameInput(const RunInput& a, const RunInput& b) {
  return a.kind == b.kind && a.flag == b.flag && a.direction == b.direction &&
         RecordedBitsOf(a.number) == RecordedBitsOf(b.number);
}

/// The last few different arguments each kind of input had, the latest first: steering goes back
/// and forth between a few values, which a record then names by their place here.
class RecentArguments {
 public:
  static constexpr int kKept = 3;

  /// The place of the input's argument, or -1 when it is none of the kept ones.
  int Find(const RunInput& input) const {
    const auto& kept = kept_[static_cast<size_t>(input.kind)];
    for (int i = 0; i < kKept; ++i) {
      if (kept[static_cast<size_t>(i)] && SameInput(*kept[static_cast<size_t>(i)], input)) return i;
    }
    return -1;
  }
  // Does not check its indexes: `kind` must be below kRunInputKindCount and `place` from 0 to 2.
  // An empty slot means that the kind has not had that many different arguments yet.
  const std::optional<RunInput>& At(uint8_t kind, int place) const {
    return kept_[kind][static_cast<size_t>(place)];
  }
  /// The input's argument becomes the latest of its kind.
  void Use(const RunInput& input) {
    auto& kept = kept_[static_cast<size_t>(input.kind)];
    int found = Find(input);
    // A new argument takes the last slot, so the oldest drops out. With A, B, C kept, using C
    // gives C, A, B, while using D gives D, A, B.
    if (found < 0) found = kKept - 1;
    for (int i = found; i > 0; --i) kept[static_cast<size_t>(i)] = kept[static_cast<size_t>(i - 1)];
    kept[0] = input;
  }

 private:
  // One list per kind, so a burst of other inputs does not push out the steering values.
  std::array<std::array<std::optional<RunInput>, kKept>, kRunInputKindCount> kept_;
};

// Folds equal inputs at equal spacing into one record. The same steering at ticks 10, 11, 12, 13
// gives two records: a delta of 10 without repeats, as the next gap is 1, then a delta of 1 with 2
// repeats that names its argument by place 0.
void WriteInputs(ByteWriter& out, const std::vector<RecordedInput>& inputs) {
  // Records first, so that their count can lead them.
  ByteWriter records;
  uint64_t recordCount = 0;
  RecentArguments recent;
  uint32_t previousTick = 0;
  for (size_t i = 0; i < inputs.size();) {
    const RunInput& input = inputs[i].input;
    // Ticks must not go backwards: the difference would wrap, and ReadInputs would find a tick
    // past the limit.
    const uint32_t delta = inputs[i].tick - previousTick;
    size_t end = i + 1;
    while (end < inputs.size() && SameInput(inputs[end].input, input) && inputs[end].tick - inputs[end - 1].tick == delta) {
      ++end;
    }
    const int place = recent.Find(input);
    const uint64_t repeats = end - i - 1;
    records.Varint(delta);
    // Find's place 0 to 2 becomes code 1 to 3, and its -1 becomes 0, meaning that the argument
    // follows.
    records.Byte(static_cast<uint8_t>(static_cast<uint8_t>(input.kind) | ArgumentBits(place + 1) |
                                      (repeats > 0 ? kRepeats : 0)));
    if (place < 0) WriteArgument(records, input);
    if (repeats > 0) records.Varint(repeats);
    recent.Use(input);
    // The next delta counts from the last repeat, not from the record's first input.
    previousTick = inputs[end - 1].tick;
    ++recordCount;
    i = end;
  }
  out.Varint(recordCount);
  out.Bytes().insert(out.Bytes().end(), records.Bytes().begin(), records.Bytes().end());
}

// Expands each record into its single inputs. On a fault it stops and leaves what it has read so
// far in `inputs`; Decode then discards the whole recording.
void ReadInputs(ByteReader& in, std::vector<RecordedInput>& inputs) {
  const uint64_t records = in.Count(kMostInputs, "inputs");
  RecentArguments recent;
  uint64_t tick = 0;
  for (uint64_t r = 0; r < records && in.Ok(); ++r) {
    const uint64_t delta = in.Varint();
    const uint8_t head = in.Byte();
    const uint8_t kind = head & kKindBits;
    // Five bits can hold more than the known kinds, and the kind indexes RecentArguments below.
    if (kind >= kRunInputKindCount) {
      in.Fail("an input is of no known kind");
      return;
    }
    const int code = ArgumentCode(head);
    RunInput input;
    if (code > 0) {
      const std::optional<RunInput>& kept = recent.At(kind, code - 1);
      if (!kept) {
        in.Fail("an input names an argument its kind never had");
        return;
      }
      // The kept input carries its kind as well, so nothing else needs setting.
      input = *kept;
    } else {
      input.kind = static_cast<RunInputKind>(kind);
      ReadArgument(in, input);
    }
    const uint64_t repeats = (head & kRepeats) != 0 ? in.Varint() : 0;
    if (!in.Ok()) return;
    // Testing `repeats` alone first keeps the sum from wrapping. Since one short record can stand
    // for millions of inputs, the byte limit in Count is not enough here.
    if (repeats >= kMostInputs || inputs.size() + repeats + 1 > kMostInputs) {
      in.Fail("it holds too many inputs");
      return;
    }
    // Runs repeats + 1 times: the record itself and then each repeat.
    for (uint64_t k = 0; k <= repeats; ++k) {
      tick += delta;
      if (tick > kMostTicks) {
        in.Fail("an input lies past the last tick");
        return;
      }
      inputs.push_back({static_cast<uint32_t>(tick), input});
    }
    recent.Use(input);
  }
}

}  // namespace

std::vector<uint8_t> RecordingFormat::Encode(const RunRecording& recording) {
  ByteWriter out;
  out.Varint(recording.seed);
  out.Varint(recording.savedValues.size());
  for (const auto& [key, value] : recording.savedValues) {
    out.Text(key);
    out.Text(value);
  }
  // Stored in one byte; Decode refuses values from kDailyChallengeItemTypeCount up.
  out.Byte(static_cast<uint8_t>(recording.dailyItemType));
  out.Varint(recording.foodStillCounting);
  out.Varint(recording.frames.size());
  int64_t previousNanoseconds = 0;
  for (const RecordedFrames& run : recording.frames) {
    // Stored as the change from the run before, so similar frame times take few bytes.
    out.Zigzag(run.frameNanoseconds - previousNanoseconds);
    // Two steps with a frame give 4; two steps cut off before their frame give 5.
    out.Varint(uint64_t{run.fixedSteps} * 2u + (run.withFrame ? 0u : 1u));
    out.Varint(run.count);
    previousNanoseconds = run.frameNanoseconds;
  }
  WriteInputs(out, recording.inputs);
  return Seal(out.Bytes());
}

// Works on any body, valid or not; only Decode judges what is inside.
std::vector<uint8_t> RecordingFormat::Seal(std::span<const uint8_t> body) {
  ByteWriter file;
  for (const uint8_t byte : kMagic) file.Byte(byte);
  file.Byte(kVersion);
  // The size before compression, which Decompress needs to know when the output is complete.
  file.Varint(body.size());
  const std::vector<uint8_t> packed = ByteCompression::Compress(body);
  file.Bytes().insert(file.Bytes().end(), packed.begin(), packed.end());
  // The checksum is computed before its own four bytes are added, so it covers the magic, version
  // and size too.
  file.U32(Crc32(file.Bytes()));
  return std::move(file.Bytes());
}

// Checks go from cheap to deep: magic, version, length, checksum, size, unpacking, then the
// values. `error` is written only on failure.
std::optional<RunRecording> RecordingFormat::Decode(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kMagic.size() + 1 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    error = "not a run recording";
    return std::nullopt;
  }
  // Tested before the checksum, so a file of another format is named as such rather than called
  // damaged.
  if (bytes[kMagic.size()] != kVersion) {
    error = "a run recording of format " + std::to_string(bytes[kMagic.size()]) + ", this game reads format " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  if (bytes.size() < kMagic.size() + 1 + 4) {
    error = "the run recording is cut short";
    return std::nullopt;
  }
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
  ByteReader tail(bytes.last(4));
  if (Crc32(body) != tail.U32()) {
    error = "the run recording is damaged (its checksum does not match)";
    return std::nullopt;
  }

  ByteReader header(body.subspan(kMagic.size() + 1));
  const uint64_t size = header.Varint();
  const size_t headerLength = header.Position();
  // An unreadable size and an oversized one are both refused before any memory is reserved for the
  // body.
  if (!header.Ok() || size > kLargestBody) {
    error = "the run recording is malformed: its size is out of range";
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> unpacked =
      ByteCompression::Decompress(body.subspan(kMagic.size() + 1 + headerLength), size);
  if (!unpacked) {
    error = "the run recording is malformed: its compressed body does not unpack";
    return std::nullopt;
  }
  ByteReader in(*unpacked);
  RunRecording recording;
  recording.seed = in.Varint();
  const uint64_t values = in.Count(kMostSavedValues, "saved values");
  for (uint64_t i = 0; i < values && in.Ok(); ++i) {
    std::string key = in.Text("characters in a saved key");
    std::string value = in.Text("characters in a saved value");
    recording.savedValues.emplace_back(std::move(key), std::move(value));
  }
  const uint8_t food = in.Byte();
  // The loops and the final test watch the fault, so the cast below may run on a bad value without
  // it reaching the caller.
  if (food >= kDailyChallengeItemTypeCount) in.Fail("its food kind is out of range");
  recording.dailyItemType = static_cast<DailyChallengeItemType>(food);
  const uint64_t stillCounting = in.Varint();
  if (stillCounting > 0xffffffffu) in.Fail("its food count is out of range");
  recording.foodStillCounting = static_cast<uint32_t>(stillCounting);

  const uint64_t runs = in.Count(kMostTicks, "frame runs");
  int64_t nanoseconds = 0;
  uint64_t ticks = 0;
  for (uint64_t i = 0; i < runs && in.Ok(); ++i) {
    nanoseconds += in.Zigzag();
    const uint64_t layout = in.Varint();
    const uint64_t count = in.Varint();
    const uint64_t steps = layout / 2u;
    const bool withFrame = (layout & 1u) == 0;
    // These limits also make the narrowing casts below lossless and keep the tick product well
    // inside 64 bits. A count of 0 is refused, as a run stands for at least one frame.
    if (nanoseconds < 0 || nanoseconds > kLongestFrameNanoseconds || steps > kMostFixedStepsPerFrame || count == 0 ||
        count > kMostTicks) {
      in.Fail("a frame is out of range");
      break;
    }
    // A run of 10 frames with 3 fixed steps each holds 40 ticks, or 30 if it was cut off before
    // its frame.
    ticks += count * (steps + (withFrame ? 1u : 0u));
    if (ticks > kMostTicks) in.Fail("it holds too many ticks");
    recording.frames.push_back({nanoseconds, static_cast<uint16_t>(steps), withFrame, static_cast<uint32_t>(count)});
  }
  ReadInputs(in, recording.inputs);
  // Checking the last input is enough for input in tick order. A tick equal to the total is
  // allowed: that input was taken after the last recorded tick.
  if (in.Ok() && !recording.inputs.empty() && recording.inputs.back().tick > ticks) {
    in.Fail("an input lies past the last tick");
  }
  // Leftover bytes mean that the body was not laid out as read, even though each value passed.
  if (in.Ok() && !in.AtEnd()) in.Fail("bytes follow its end");
  if (!in.Ok()) {
    error = "the run recording is malformed: " + in.Fault();
    return std::nullopt;
  }
  return recording;
}

}  // namespace gv
