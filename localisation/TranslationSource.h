#pragma once

#include <string>
#include <string_view>

namespace gv {

/// Turns a text key into the player's text. The localisation controller stands behind it once
/// it is installed; until then the English table of data/localisation answers.
class TranslationSource {
 public:
  virtual ~TranslationSource() = default;
  /// The text of key; "Invalid Key" for a key the table does not hold.
  virtual std::string GetString(std::string_view key) const = 0;

  /// The installed source, or the English table read from the data folder on first use (once
  /// per engine, so a test that swaps the data folder reads its own table).
  static const TranslationSource& Shared();
  static void Install(const TranslationSource* source);
};

}  // namespace gv
