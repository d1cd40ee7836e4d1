#pragma once

#include <string>
#include <string_view>

namespace gv {

/// The key-value preferences storage that all saved data lives in. Every key holds one value of
/// one kind (int, float or text). Writes may be buffered until Flush(), which makes everything
/// written so far durable at once: after a crash a store holds either all of the writes up to a
/// flush or none of those since the previous flush.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  /// Removes every key (takes effect with the next flush on stores that buffer).
  virtual void DeleteAll() = 0;
  /// Makes every write so far durable. Returns false when the store could not be written; the
  /// values stay in memory and the game goes on.
  virtual bool Flush() = 0;

  static Preferences& Shared();
  static void Install(Preferences* preferences);
  static bool IsInstalled();
};

}  // namespace gv
