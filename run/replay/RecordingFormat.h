#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "run/replay/RunRecording.h"

namespace gv {

/// The file format of a run recording, version 1. All numbers are little-endian; "varint" is an
/// unsigned LEB128 number, "zigzag" a signed one folded onto it.
///
///   "GVRP", u8 version, varint size of the body, the body compressed (ByteCompression),
///   u32 CRC-32 of every byte before it
///
/// The body:
///   varint seed
///   varint n, n × (varint length, key bytes, varint length, value bytes)     saved values
///   u8 food kind, varint food items still counting
///   varint n, n × frame runs: zigzag (frame ns − the previous run's), varint (fixed steps × 2 +
///                             1 if the frames were cut off before their frame), varint count
///   varint n, n × input records: varint ticks since the previous input, u8 head, the argument,
///                             varint repeats
///
/// An input record's head holds the kind (bits 0-4); bits 5 and 7 (as 1 and 2) say the argument is
/// the latest, second or third latest different one of that kind (and is left out), or 0 that it
/// follows; bit 6 that a varint follows with how many more times the record repeats (each repeat
/// the same ticks after the one before). Arguments: a flag or a direction as one byte, a number as
/// the bits of a 32-bit float. The steady stream of steering
/// a ride is made of thus takes a few bytes per change, not per step, and the compression folds
/// the patterns that come back (the same moves over the same pieces of course).
class RecordingFormat {
 public:
  static constexpr uint8_t kVersion = 1;

  static std::vector<uint8_t> Encode(const RunRecording& recording);
  /// A file around a body as Encode writes one: the header, the body compressed, the checksum.
  static std::vector<uint8_t> Seal(std::span<const uint8_t> body);
  /// The recording the bytes hold; nothing, with the reason in `error`, when they are not a
  /// recording, come from a newer version, are cut short or damaged, or hold values out of range.
  static std::optional<RunRecording> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace gv
