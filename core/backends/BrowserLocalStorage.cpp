/*
 * Reaches the page's localStorage through four small JavaScript functions and turns their results
 * into C++ types. Each function catches exceptions itself and reports failure as 0, which the
 * methods turn into an empty list, nullopt or false. Returned text is held in a JsText, so it is
 * freed on every way out.
 */
#include "core/backends/BrowserLocalStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

namespace gv {

namespace {

// Strings cross into JavaScript as (pointer, byte length) so that text need not be NUL-free, and
// come back as malloc'd UTF-8 that the caller frees.
EM_JS(char*, gv_local_storage_keys, (), {
  try {
    const keys = [];
    // The whole list is taken in one call, so a caller may remove keys while going through it
    // without shifting the indices.
    for (let i = 0; i < window.localStorage.length; ++i) keys.push(window.localStorage.key(i));
    const text = JSON.stringify(keys);
    // Counts UTF-8 bytes, not JavaScript characters, plus the closing NUL: "é" is one character
    // but needs 3 bytes here.
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, gv_local_storage_read, (const char* key, int keyLength), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    // Only a missing key gives 0. An empty value still gets a one-byte buffer, so the two stay
    // distinct.
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, gv_local_storage_write, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, gv_local_storage_remove, (const char* key, int keyLength), {
  try {
    // localStorage does not treat removing an absent key as an error, so that also returns 1.
    window.localStorage.removeItem(UTF8ToString(key, keyLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

// The JavaScript side allocates with _malloc, so the memory has to go back through free and not
// delete.
struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};
using JsText = std::unique_ptr<char, FreeDeleter>;

int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

std::vector<std::string> BrowserLocalStorage::Keys() const {
  const JsText text(gv_local_storage_keys());
  std::vector<std::string> keys;
  if (!text) return keys;
  // With exceptions turned off, bad JSON gives a discarded value, which the array test below
  // rejects.
  const nlohmann::json list = nlohmann::json::parse(text.get(), nullptr, false);
  if (!list.is_array()) return keys;
  for (const auto& key : list) {
    if (key.is_string()) keys.push_back(key.get<std::string>());
  }
  return keys;
}

std::optional<std::string> BrowserLocalStorage::Read(std::string_view key) const {
  const JsText text(gv_local_storage_read(key.data(), Length(key)));
  if (!text) return std::nullopt;
  return std::string(text.get());
}

bool BrowserLocalStorage::Write(std::string_view key, std::string_view value) {
  return gv_local_storage_write(key.data(), Length(key), value.data(), Length(value)) != 0;
}

bool BrowserLocalStorage::Remove(std::string_view key) {
  return gv_local_storage_remove(key.data(), Length(key)) != 0;
}

}  // namespace gv
