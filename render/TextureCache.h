#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/Gl.h"

namespace gv {

class Image;

/// GPU textures by name, loaded on first use: textures/<name>.png of the content folders (the data
/// folder or its overlay, through the path resolver) when such a file exists, else the game's
/// pattern of that name (LookNames), else plain white with one log line (a missing image never
/// stops the game; "white" and the empty name are plain white without one). Textures repeat and
/// are mip-mapped.
class TextureCache {
 public:
  /// Turns a path relative to the content folder into a file path.
  using PathResolver = std::function<std::string(std::string_view relativePath)>;

  explicit TextureCache(PathResolver resolve) : resolve_(std::move(resolve)) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  /// The texture of a name; the empty name gives white.
  GLuint Get(const std::string& name);
  /// Uploads an image made in code under a name (the font atlas); replaces an older one.
  GLuint Put(const std::string& name, const Image& image, bool repeat);

 private:
  GLuint Load(const std::string& name);

  PathResolver resolve_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace gv
