#pragma once

#include <map>
#include <optional>
#include <string>

namespace gv::killloop {

/// A preferences store read from disk as the next launch of the game would find it: SQLite
/// recovers a left-over write-ahead log on opening, then the file must pass SQLite's own
/// integrity check and hold the game's table.
class StoreFile {
 public:
  /// key -> the row's kind, the stored type and the value quoted as SQL text, so a value that
  /// changed type (an int row now holding text) differs from the original.
  using Rows = std::map<std::string, std::string>;

  struct Contents {
    bool intact = false;  ///< opened, passed the integrity check and the rows could be read
    std::string fault;    ///< why not, when not
    Rows rows;
  };

  static Contents Read(const std::string& path);
  /// The row of `key`, or nothing when the store has none.
  static std::optional<std::string> RowOf(const Rows& rows, const std::string& key);
  /// The number at the end of a row ("int integer 25"), or 0 when the store has none.
  static long NumberOf(const Rows& rows, const std::string& key);
  /// The cloud's saved games kept in `folder` beside a store: file name -> bytes. Hidden files
  /// (a write under way) are not copies and are left out.
  static Rows ReadCloudFolder(const std::string& folder);
};

}  // namespace gv::killloop
