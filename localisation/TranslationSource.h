#pragma once

#include <string>
#include <string_view>

namespace gv {

/// Turns a text key into the player's text. An installed source answers first (tests); otherwise
/// the scene's TranslationController, and while the scene has none, a controller on the shipped
/// table of data/localisation in the device's language.
class TranslationSource {
 public:
  virtual ~TranslationSource() = default;
  /// The text of key; "Invalid Key" for a key the table does not hold.
  virtual std::string GetString(std::string_view key) const = 0;

  /// The installed source, the scene's controller, or the shipped table read on first use (once
  /// per engine, so a test that swaps the data folder reads its own table).
  static const TranslationSource& Shared();
  static void Install(const TranslationSource* source);
};

}  // namespace gv
