#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gv {

class DataBase;

/// Why a save code was not taken. The player sees one message per kind; the log says more.
enum class SaveCodeProblem {
  None = 0,
  Empty = 1,         ///< nothing but blanks
  Foreign = 2,       ///< not a code of this game (no "GV" at the start)
  OtherFormat = 3,   ///< a code of this game in a format this version does not read
  Damaged = 4,       ///< mistyped, cut short or lengthened: a character outside the alphabet, a wrong checksum
  TooLarge = 5,      ///< longer than any save
  NewerData = 6,     ///< a whole save, but from a newer version of the game
  NotSaveData = 7,   ///< checks out, but what it holds is not a save of this data set
};

/// What reading a code gave: the data string, or the problem and a line for the log.
struct SaveCodeReading {
  std::optional<std::string> dataString;
  SaveCodeProblem problem = SaveCodeProblem::None;
  std::string detail;
};

/// A whole data set as a code a person can copy, type on another device or scan: the data
/// string compressed against the default data string, checksummed, and written in Crockford's
/// base 32 in groups of five after the tag "GV" and the format number:
///   GV1-XXXXX-XXXXX-...
/// The groups hold, as bytes: the data string's length (a base-128 varint), the compressed
/// data string, and the CRC-32 of the tag, the format number and everything before it (4 bytes,
/// most significant first). Every character is in QR's alphanumeric set, so the picture of a
/// code stays small.
class SaveCode {
 public:
  static constexpr std::string_view kTag = "GV";
  static constexpr char kFormat = '1';
  static constexpr size_t kGroupLength = 5;
  /// Longest code text read at all: pasted text longer than this is refused before any work.
  static constexpr size_t kLongestCodeText = size_t{1} << 21;

  /// The code of a data string.
  static std::string Encode(std::string_view dataString);
  /// Reads a code: blanks, line breaks and the group dashes are ignored, and so is the case of
  /// the letters. A code that reads but is no data string of `dataSet` (not one at all, or one of
  /// a newer version) is refused too.
  static SaveCodeReading Decode(std::string_view code, const DataBase& dataSet);
};

}  // namespace gv
